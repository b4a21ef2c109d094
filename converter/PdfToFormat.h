// The files the converter makes from the pages of a PDF, by the text of the row's format entry:
// page images, one file per page; or one HTML, text, word-processor or presentation file for all
// the pages in range, or a workbook with a worksheet for each page.
#pragma once

#include <string>

enum class PageOutput { kPng, kJpg, kGif, kBmp, kEmf, kHtml, kText, kDocx, kRtf, kXlsx, kXls, kPptx, kPpt };

struct PdfToFormat {
  const char* option;  // as the program sends it, "Image(.png)"
  PageOutput output;
  const char* extension;  // with its dot
};

// Nothing for a format the converter does not write.
const PdfToFormat* FindPdfToFormat(const std::string& option);

// True when every page becomes a file of its own.
bool IsPageImage(PageOutput output);

// Page images are rendered at this resolution: sharp enough to read small print, and a letter
// page stays near two million pixels.
constexpr double kPageDpi = 150;
// A page is never rendered larger than this many pixels, nor wider or higher than kMaxPageSide,
// so that one page fits the memory of a 32-bit process and the image encoders' limits.
constexpr double kMaxPagePixels = 40e6;
constexpr double kMaxPageSide = 30000;

// The scale from points to pixels for a page of the given size in points: kPageDpi / 72, made
// smaller for a page that would pass the limits above.
double PageZoom(double widthPoints, double heightPoints);
