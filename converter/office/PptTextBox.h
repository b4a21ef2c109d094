// Text boxes of PowerPoint 97-2003 slides: a line of a page as a shape that holds its text in
// the format's own atoms (the characters, and runs of character formatting that name fonts by
// their place in the document's font table).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/layout/SlideContent.h"

// The fonts the slides name, in the order first named; the document lists them once.
class PptFontTable {
 public:
  // The font's place in the table, added when new; Chinese fonts are marked as such.
  int Index(const std::string& name, bool eastAsian);
  // The table as the document's font collection record.
  std::string Collection() const;

 private:
  struct Entry {
    std::string name;
    bool eastAsian;
  };
  std::vector<Entry> m_fonts;
};

// Where a box goes on the slide, in the format's units (576 an inch), and how much its text is
// scaled with the slide it was stretched to.
struct PptPlacement {
  uint32_t left = 0, top = 0, right = 0, bottom = 0;
  double textScale = 1;
};

// The shape of a text box of that shape id holding the line's runs in their styles; empty when
// the line has no character the format can hold.
std::string PptTextBoxShape(uint32_t shapeId, const SlideTextBox& text,
                            const std::vector<TextStyle>& styles, const PptPlacement& place,
                            PptFontTable& fonts);
