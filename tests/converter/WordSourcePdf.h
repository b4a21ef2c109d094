// A PDF page laid out like an ordinary document, as the source of conversions to Word: a
// heading, a Latin paragraph, a Chinese paragraph (in the system's Chinese font, embedded), two
// columns of text, a table drawn with ruling lines, a picture and a closing paragraph. Made
// with qpdf; the Latin text is wrapped with Helvetica's widths, as a typesetter would.
#pragma once

#include <string>
#include <vector>

struct WordSource {
  // The page's paragraphs in reading order (UTF-8, one space between words), the table aside.
  std::vector<std::string> paragraphs;
  std::string tableCells[3][3];
  double imageWidth = 144, imageHeight = 72;  // in points
};

// Writes the file with the page repeated `pages` times; throws when it cannot be written or the
// system has no Chinese font.
WordSource WriteWordSourcePdf(const std::string& path, int pages = 1);
