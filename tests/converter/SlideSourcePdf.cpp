/*
 * Builds one slide-shaped content stream and writes it as every page of a 720 by 405 point PDF,
 * returning the text a conversion should recover. Helvetica, bold, oblique and a Chinese font from
 * ChineseFontObject, plus one JPEG image, share a single resource dictionary. Show turns top-based
 * positions into PDF's bottom-up coordinates. WritePagesPdf then writes the same content once per
 * page. The returned lines match the drawn lines top to bottom, the Chinese one converted to UTF-8
 * by Utf8.
 */
#include "tests/converter/SlideSourcePdf.h"

#include <windows.h>

#include <cstdio>
#include <vector>
#include <qpdf/QPDF.hh>

#include "tests/converter/PdfFixtures.h"

namespace {

const wchar_t kChinese[] = L"季度报告：各地区销售均有增长";

std::string Utf8(const std::wstring& text) {
  // Three bytes per UTF-16 unit is the most UTF-8 needs for that unit, so the buffer cannot be too
  // small; the length is passed explicitly, so no terminator is written.
  std::string utf8(text.size() * 3 + 1, '\0');
  // Trims to the byte count WideCharToMultiByte reports; if it fails it reports 0 and the result
  // is empty.
  utf8.resize(static_cast<size_t>(
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &utf8[0],
                          static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

// Text in a colour (PDF operands, "1 0 0") and a font at (x, baseline from the top).
std::string Show(const char* color, const char* font, double size, double x, double top,
                 const std::string& shown, double pageHeight) {
  char head[160];
  // Tm places the baseline at y = pageHeight - top, e.g. top 60 on a 405-high page gives y 345.
  std::snprintf(head, sizeof head, "BT %s rg /%s %.1f Tf 1 0 0 1 %.2f %.2f Tm ", color, font, size,
                x, pageHeight - top);
  // `shown` must already be a PDF string operand, a literal in parentheses or hex in angle
  // brackets.
  return head + shown + " Tj ET\n";
}

QPDFObjectHandle Type1(QPDF& pdf, const char* name) {
  return pdf.makeIndirectObject(
      QPDFObjectHandle::parse(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + name +
                              " /Encoding /WinAnsiEncoding >>"));
}

}  // namespace

SlideSource WriteSlideSourcePdf(const std::string& path, int pages) {
  QPDF pdf;
  pdf.emptyPDF();
  SlideSource source;
  std::string shown;  // the Chinese text as glyph numbers
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  fonts.replaceKey("/F1", Type1(pdf, "Helvetica"));
  fonts.replaceKey("/F2", Type1(pdf, "Helvetica-Bold"));
  fonts.replaceKey("/F3", Type1(pdf, "Helvetica-Oblique"));
  // Fills `shown` with the glyph numbers of kChinese, later shown as a hex string with F4.
  fonts.replaceKey("/F4", ChineseFontObject(pdf, kChinese, shown));
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", fonts);
  resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  resources.getKey("/XObject").replaceKey("/Im1", JpegImageObject(pdf, MakeJpeg(96, 72), 96, 72));

  const double h = source.height;
  source.lines = {"Quarterly Review", "Sales rose in every region", "Costs fell by a tenth",
                  "Figures are provisional", Utf8(kChinese)};
  // The banner spans y 315 to 405, the top 90 points, behind the title whose baseline is 60 from
  // the top.
  std::string content = "0.15 0.3 0.55 rg 0 315 720 90 re f\n";  // the banner
  content += Show("1 1 1", "F2", 32, 40, 60, "(Quarterly Review)", h);
  content += Show("0 0 0", "F1", 20, 40, 140, "(Sales rose in every region)", h);
  content += Show("0.8 0.1 0.1", "F1", 16, 40, 185, "(Costs fell by a tenth)", h);
  content += Show("0 0.5 0", "F3", 12, 40, 220, "(Figures are provisional)", h);
  content += Show("0 0 0", "F4", 20, 40, 280, "<" + shown + ">", h);
  // Scales the image's unit square to 240 by 180 points with its corner at (440, 45).
  content += "q 240 0 0 180 440 45 cm /Im1 Do Q\n";  // the picture, right of the text

  WritePagesPdf(pdf, path, resources, std::vector<std::string>(pages, content), 720, 405);
  return source;
}
