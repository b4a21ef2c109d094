/*
 * Maps the format text the program sends to an output kind and file extension, and tells page
 * images from single-file outputs. It also scales a page to its rendering size within the pixel
 * limits.
 */
#include "converter/render/PdfToFormat.h"

#include <algorithm>
#include <cmath>

namespace {

const PdfToFormat kFormats[] = {
    {"Image(.png)", PageOutput::kPng, ".png"}, {"Image(.jpg)", PageOutput::kJpg, ".jpg"},
    {"Image(.gif)", PageOutput::kGif, ".gif"}, {"Image(.bmp)", PageOutput::kBmp, ".bmp"},
    {"Image(.emf)", PageOutput::kEmf, ".emf"}, {"Html(.html)", PageOutput::kHtml, ".html"},
    {"Txt(.txt)", PageOutput::kText, ".txt"},
    {"Word(.docx)", PageOutput::kDocx, ".docx"},
    // No library we have writes Word's old binary format; Word and the other word processors
    // open Rich Text Format under this name.
    {"Word(.doc)", PageOutput::kRtf, ".doc"},
    {"Excel(.xlsx)", PageOutput::kXlsx, ".xlsx"},
    {"Excel(.xls)", PageOutput::kXls, ".xls"},
    {"Ppt(.pptx)", PageOutput::kPptx, ".pptx"},
    {"Ppt(.ppt)", PageOutput::kPpt, ".ppt"},
};

}  // namespace

const PdfToFormat* FindPdfToFormat(const std::string& option) {
  for (const PdfToFormat& format : kFormats)
    if (option == format.option) return &format;
  return nullptr;
}

// Written by exclusion, so PNG, JPEG, GIF, BMP, EMF and any output not named here count as page
// images.
bool IsPageImage(PageOutput output) {
  return output != PageOutput::kHtml && output != PageOutput::kText &&
         output != PageOutput::kDocx && output != PageOutput::kRtf &&
         output != PageOutput::kXlsx && output != PageOutput::kXls &&
         output != PageOutput::kPptx && output != PageOutput::kPpt;
}

double PageZoom(double widthPoints, double heightPoints, double dpi) {
  double zoom = dpi / 72;
  // Sides below one point count as one, so neither division below is by zero.
  const double width = std::max(widthPoints, 1.0), height = std::max(heightPoints, 1.0);
  // A 612×792-point letter page at 150 dpi gets zoom 2.08, under sqrt(40e6 / 484704) ≈ 9.08 and
  // 30000 / 792 ≈ 37.9, so it stays 2.08 (about 1275×1650 pixels).
  zoom = std::min(zoom, std::sqrt(kMaxPagePixels / (width * height)));
  return std::min(zoom, kMaxPageSide / std::max(width, height));
}
