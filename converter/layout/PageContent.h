// What a PDF page holds for rebuilding it as an editable document: its text as lines of
// characters with their style and place, its pictures and its ruling lines. Coordinates are in
// points from the page's top left corner, y growing downwards. The reader of the PDF fills it;
// the analysis that turns it into paragraphs, tables and pictures needs nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  double centerX() const { return (x0 + x1) / 2; }
  double centerY() const { return (y0 + y1) / 2; }
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  // The smallest box holding both; an empty box adds nothing.
  Box united(const Box& other) const;
  bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct TextStyle {
  std::string font;  // as the PDF names it, "ABCDEF+Arial-BoldMT"
  double size = 0;   // in points
  bool bold = false;
  bool italic = false;
  uint32_t color = 0;  // 0xRRGGBB
  bool operator==(const TextStyle& other) const {
    return font == other.font && size == other.size && bold == other.bold &&
           italic == other.italic && color == other.color;
  }
};

struct SourceChar {
  char32_t code = 0;
  Box box;
  int style = 0;        // index into PageContent::styles
  double baseline = 0;  // y of the character's own baseline
};

// A line of text as the PDF's text extraction gives it; lines of one block were found together.
struct SourceLine {
  int block = 0;
  Box box;
  double baseline = 0;  // y of the first character's baseline
  std::vector<SourceChar> chars;
};

enum class ImageFormat { kPng, kJpeg };

struct SourceImage {
  Box box;  // where the page shows it
  ImageFormat format = ImageFormat::kPng;
  std::string data;  // the encoded file
  int pixelWidth = 0, pixelHeight = 0;
};

struct PageContent {
  double width = 0, height = 0;
  std::vector<TextStyle> styles;
  std::vector<SourceLine> lines;
  std::vector<SourceImage> images;
  // Thin strokes and thin filled rectangles, each as the box it covers; a stroked rectangle
  // gives its four sides.
  std::vector<Box> rules;
  // Its lines were read from its picture by text recognition, not taken from a text layer.
  bool recognized = false;
  // The clockwise quarter turns that brought a recognised page's picture upright; its size and
  // coordinates are the upright picture's.
  int uprightTurns = 0;

  // The index of the style, added when it is new.
  int StyleIndex(const TextStyle& style);
};
