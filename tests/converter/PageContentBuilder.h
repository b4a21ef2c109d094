// Page content made up by the tests as the PDF reader would deliver it: lines of characters of
// a fixed advance (half the text size), wrapped greedily at a column's width.
#pragma once

#include <string>
#include <vector>

#include "converter/layout/PageContent.h"
#include "converter/layout/Unicode.h"

class PageContentBuilder {
 public:
  PageContentBuilder(double width = 612, double height = 792) {
    m_page.width = width;
    m_page.height = height;
  }

  // One line of text from (x, baseline); Chinese characters are a full size wide.
  PageContentBuilder& Line(const std::string& utf8, double x, double baseline, double size = 10,
                           bool bold = false, const std::string& font = "ABCDEF+Helvetica") {
    const int style = m_page.StyleIndex(TextStyle{font, size, bold, false, 0});
    SourceLine line;
    line.block = m_block;
    line.baseline = baseline;
    for (char32_t code : DecodeUtf8(utf8)) {
      const double advance = IsCjk(code) ? size : size / 2;
      SourceChar c{code, Box{x, baseline - 0.9 * size, x + advance, baseline + 0.25 * size}, style,
                   baseline};
      line.chars.push_back(c);
      line.box = line.box.united(c.box);
      x += advance;
    }
    m_page.lines.push_back(line);
    return *this;
  }

  // Words wrapped into lines no wider than `width`, `pitch` apart; the first line may be
  // indented. Returns the baseline after the last line.
  double Paragraph(const std::string& text, double x, double baseline, double width,
                   double size = 10, double pitch = 12, double firstIndent = 0) {
    ++m_block;
    std::string line;
    double indent = firstIndent;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      const std::string word = text.substr(start, end - start);
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && (longer.size() * size / 2 + indent > width)) {
        Line(line, x + indent, baseline, size);
        baseline += pitch;
        indent = 0;
        line = word;
      } else {
        line = longer;
      }
      start = end + 1;
    }
    if (!line.empty()) Line(line, x + indent, baseline, size);
    return baseline + pitch;
  }

  // Characters [from, to) of the last line set in `size` with their baseline `rise` points
  // higher (lower when negative), as a footnote mark or an index is.
  PageContentBuilder& Shift(size_t from, size_t to, double size, double rise) {
    SourceLine& line = m_page.lines.back();
    TextStyle style = m_page.styles[static_cast<size_t>(line.chars[from].style)];
    style.size = size;
    const int index = m_page.StyleIndex(style);
    for (size_t n = from; n < to; ++n) {
      SourceChar& c = line.chars[n];
      c.style = index;
      c.baseline -= rise;
      c.box.y1 = c.baseline + 0.25 * size;
      c.box.y0 = c.baseline - 0.9 * size;
    }
    return *this;
  }

  PageContentBuilder& Rule(double x0, double y0, double x1, double y1) {
    m_page.rules.push_back(Box{x0, y0, x1, y1});
    return *this;
  }

  // A grid of lines 1 point thick at the given edges.
  PageContentBuilder& Grid(const std::vector<double>& xs, const std::vector<double>& ys) {
    for (double y : ys) Rule(xs.front(), y - 0.5, xs.back(), y + 0.5);
    for (double x : xs) Rule(x - 0.5, ys.front(), x + 0.5, ys.back());
    return *this;
  }

  PageContentBuilder& Image(const Box& box, const std::string& data = "png") {
    SourceImage image;
    image.box = box;
    image.data = data;
    image.pixelWidth = 4;
    image.pixelHeight = 2;
    m_page.images.push_back(image);
    return *this;
  }

  PageContent& page() { return m_page; }

 private:
  PageContent m_page;
  int m_block = 0;
};
