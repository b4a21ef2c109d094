/*
 * Lays out a letter-size page (612 by 792 points) as one content stream and writes it `pages`
 * times. Wrap breaks Latin text greedily using Helvetica's widths. Paragraph emits the wrapped
 * lines and returns the next baseline, so each block stacks below the previous one. `top` is
 * measured from the page top and passed to ShowText as is, while the table and image code converts
 * it itself with 792 - top. The returned WordSource holds the expected paragraphs, cells and image
 * size to compare with a conversion.
 */
#include "tests/converter/WordSourcePdf.h"

#include <windows.h>

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/converter/PdfFixtures.h"

namespace {

// Drawn wrapped over several lines, but stored in `paragraphs` unwrapped with single spaces.
const char kLatin[] =
    "Every conversion starts with the document as the reader sees it: lines of text placed on "
    "a page, one after another, with nothing that says where a paragraph begins or ends. The "
    "converter finds the paragraphs again from the lines themselves and writes them so that "
    "they flow.";
const wchar_t kChinese[] =
    L"这是一段用于检验转换结果的中文文字，它包含足够多的汉字，因此在页面上会占据两行以上，"
    L"转换以后应当成为一个可以继续编辑的段落。";
const char kLeftColumn[] =
    "The left column holds its own paragraph, set narrow like the columns of a newsletter, "
    "and a reader goes down this column to its end before moving over.";
const char kRightColumn[] =
    "The right column comes second in reading order although its lines stand beside those of "
    "the left column on the page.";
const char kClosing[] = "This closing paragraph stands below the picture and ends the page.";

// Helvetica's advance widths in thousandths of the size, from the space (32) to the tilde.
const int kHelvetica[] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722,
    722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722,
    667, 944, 667, 667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556,
    556, 222, 222, 500, 222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,
    500, 334, 260, 334, 584};

std::string Utf8(const std::wstring& text) {
  std::string utf8(text.size() * 3 + 1, '\0');
  utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(),
                                                      static_cast<int>(text.size()), &utf8[0],
                                                      static_cast<int>(utf8.size()), nullptr, nullptr)));
  return utf8;
}

// Any byte outside 32..126, including each byte of UTF-8 text, counts as 556; e.g. "Ink" at 10
// points is (278 + 556 + 500) * 10 / 1000 = 13.34 points.
double Width(const std::string& text, double size) {
  double width = 0;
  for (char c : text)
    width += (c >= 32 && c <= 126 ? kHelvetica[c - 32] : 556) * size / 1000;
  return width;
}

// The words of the text in lines no wider than `width`.
std::vector<std::string> Wrap(const std::string& text, double size, double width) {
  // Greedy wrapping: a word joins the current line unless that would make it wider than `width`.
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    // Words are split at single spaces, so two spaces in a row yield an empty word.
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    // The check only applies to a non-empty line, so a single word wider than `width` still gets a
    // line of its own.
    if (!line.empty() && Width(longer, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    // Skips the space; after the last word `start` becomes size + 1, which ends the loop.
    start = end + 1;
  }
  // Flushes the last, never-overflowing line; empty text gives no lines.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A paragraph of Latin text from (x, top baseline); returns the baseline after it.
double Paragraph(std::string& content, const std::string& text, double x, double top,
                 double width, double size, double pitch) {
  // Each line sits `pitch` below the one before; the returned baseline is one pitch below the last
  // line.
  for (const std::string& line : Wrap(text, size, width)) {
    content += ShowText("F1", size, x, top, line);
    top += pitch;
  }
  return top;
}

}  // namespace

WordSource WriteWordSourcePdf(const std::string& path, int pages) {
  QPDF pdf;
  pdf.emptyPDF();
  std::string shown;  // the Chinese text as glyph numbers, four hex digits a character
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  fonts.replaceKey("/F1", Type1FontObject(pdf, "Helvetica"));
  fonts.replaceKey("/F2", Type1FontObject(pdf, "Helvetica-Bold"));
  fonts.replaceKey("/F3", ChineseFontObject(pdf, kChinese, shown));
  resources.replaceKey("/Font", fonts);
  WordSource source;
  const std::string jpeg = MakeJpeg(64, 32);
  resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
  resources.getKey("/XObject").replaceKey("/Im1", JpegImageObject(pdf, jpeg, 64, 32));

  source.paragraphs = {"Quarterly Report on Conversion", kLatin, Utf8(kChinese), kLeftColumn,
                       kRightColumn, kClosing};
  std::string content = ShowText("F2", 20, 72, 90, source.paragraphs[0]);
  // A width of 468 is the page width less 72-point margins on both sides.
  double top = Paragraph(content, kLatin, 72, 125, 468, 11, 14);
  // The Chinese paragraph: 12-point characters a full size wide, 39 to a line.
  top += 20;
  // 39 characters at 12 points fill the same 468 points; each character is four hex digits of
  // `shown`.
  const size_t perLine = 39, characters = shown.size() / 4;
  // The last chunk may be shorter, since substr stops at the end of `shown`.
  for (size_t at = 0; at < characters; at += perLine, top += 18)
    content += ShowText("F3", 12, 72, top, "<" + shown.substr(at * 4, perLine * 4) + ">");
  top += 20;
  // Both columns start on the same baseline: the left spans x 72 to 292, the right x 320 to 540.
  const double columns = top;
  const double leftEnd = Paragraph(content, kLeftColumn, 72, columns, 220, 10, 13);
  const double rightEnd = Paragraph(content, kRightColumn, 320, columns, 220, 10, 13);
  // Continues 20 points below whichever column ran longer.
  top = std::max(leftEnd, rightEnd) + 20;

  // A table of 3 x 3 cells, each outlined with a stroked rectangle.
  const double xs[] = {72, 192, 332, 472};
  const char* const cells[3][3] = {{"Item", "Quantity", "Price"},
                                   {"Paper", "12", "3.50"},
                                   {"Ink", "4", "19.90"}};
  content += "0.8 w\n";
  for (int r = 0; r < 3; ++r) {
    const double rowTop = top + 22 * r;
    for (int c = 0; c < 3; ++c) {
      char rect[96];
      // Bottom edge at 792 - rowTop - 22, so the cell's top edge is at 792 - rowTop; e.g. column 1
      // is 332 - 192 = 140 points wide.
      std::snprintf(rect, sizeof rect, "%.2f %.2f %.2f %.2f re S\n", xs[c], 792 - rowTop - 22,
                    xs[c + 1] - xs[c], 22.0);
      content += rect;
      // Text is inset 4 points and its baseline sits 15 points below the row's top.
      content += ShowText("F1", 10, xs[c] + 4, rowTop + 15, cells[r][c]);
      source.tableCells[r][c] = cells[r][c];
    }
  }
  // Moves past three 22-point rows plus a 24-point gap.
  top += 3 * 22 + 24;
  char image[96];
  // Puts the image's top at `top` and scales it to imageWidth by imageHeight (144 by 72).
  std::snprintf(image, sizeof image, "q %.2f 0 0 %.2f 72 %.2f cm /Im1 Do Q\n", source.imageWidth,
                source.imageHeight, 792 - top - source.imageHeight);
  content += image;
  top += source.imageHeight + 30;
  // The returned baseline is not needed, since this is the last block.
  Paragraph(content, kClosing, 72, top, 468, 11, 14);

  WritePagesPdf(pdf, path, resources, std::vector<std::string>(pages, content), 612, 792);
  return source;
}
