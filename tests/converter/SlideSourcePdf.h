// A PDF of wide pages laid out like slides, as the source of conversions to presentations: a
// coloured banner with a white bold title, lines of text in several sizes, colours and styles,
// a line of Chinese (in the system's Chinese font, embedded) and a picture. Made with qpdf.
#pragma once

#include <string>
#include <vector>

struct SlideSource {
  double width = 720, height = 405;  // of every page, in points
  std::vector<std::string> lines;  // the text of each line, top to bottom (UTF-8)
};

// Writes the file with `pages` pages alike; throws when it cannot be written or the system has
// no Chinese font.
SlideSource WriteSlideSourcePdf(const std::string& path, int pages);
