// Text read from page pictures joining the page analysis: which pages are read, how the words
// become lines in reading order, and where a point of a turned page lies on the page as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/layout/RecognizedText.h"

namespace {

PageContent PageWith(std::vector<Box> images, std::u32string text) {
  PageContent page;
  page.width = 600, page.height = 800;
  for (const Box& box : images) page.images.push_back(SourceImage{box, ImageFormat::kPng, "", 0, 0});
  SourceLine line;
  for (char32_t c : text) line.chars.push_back(SourceChar{c, Box{}, 0, 0});
  if (!text.empty()) page.lines.push_back(line);
  return page;
}

TEST(RecognizedTextTest, OnlyPagesOfPicturesWithoutUsableTextAreRead) {
  const Box whole{0, 0, 600, 800}, half{0, 0, 600, 300}, spilling{-100, -100, 700, 900};
  struct Case {
    std::vector<Box> images;
    std::u32string text;
    bool read;
  } const cases[] = {
      {{whole}, U"", true},
      {{spilling}, U"", true},  // what lies beyond the page does not count twice
      {{half, Box{0, 300, 600, 800}}, U"", true},
      {{half}, U"", false},
      {{}, U"", false},
      {{whole}, U"A", false},
      {{whole}, U" \uFFFD\uE001\u0085", true},  // blanks, replacement and private characters
  };
  for (const Case& c : cases)
    EXPECT_EQ(NeedsRecognition(PageWith(c.images, c.text)), c.read) << c.images.size();
}

RecognizedWord Word(const std::u32string& text, double x0, double y0, int line, int block = 0) {
  RecognizedWord word;
  const double width = 20;
  for (size_t i = 0; i < text.size(); ++i)
    word.chars.push_back({text[i], Box{x0 + width * i, y0, x0 + width * (i + 1), y0 + 30}});
  word.box = Box{x0, y0, x0 + width * text.size(), y0 + 30};
  word.baseline = y0 + 24;
  word.line = line;
  word.block = block;
  word.confidence = 90;
  return word;
}

std::string TextOf(const RecognizedPage& page) {
  PageContent content;
  FillRecognizedLines(content, page, 0.24);
  return PlainText(content);
}

TEST(RecognizedTextTest, ColumnsAreReadOneAfterTheOtherAndTableRowsRowByRow) {
  RecognizedPage columns;
  columns.width = 2500, columns.height = 3300;
  // The engine reads each line straight across the narrow gutter at x = 1300.
  for (int line = 0; line < 3; ++line) {
    const double y = 100 + 50 * line;
    const std::u32string n(1, static_cast<char32_t>(U'1' + line));
    for (const auto& [text, x] : std::vector<std::pair<std::u32string, double>>{
             {U"left" + n, 100}, {U"a", 220}, {U"b", 260}, {U"right" + n, 1400}, {U"c", 1540}, {U"d", 1580}})
      columns.words.push_back(Word(text, x, y, line));
  }
  EXPECT_EQ(TextOf(columns),
            "left1 a b\r\nleft2 a b\r\nleft3 a b\r\n\r\nright1 c d\r\nright2 c d\r\nright3 c d\r\n\r\n");

  RecognizedPage table;
  table.width = 2500, table.height = 3300;
  for (int line = 0; line < 2; ++line)
    for (const auto& [text, x] : std::vector<std::pair<std::u32string, double>>{
             {line ? U"Ink" : U"Item", 100}, {line ? U"4" : U"Count", 800}})
      table.words.push_back(Word(text, x, 100 + 50.0 * line, line));
  EXPECT_EQ(TextOf(table), "Item\r\nCount\r\nInk\r\n4\r\n\r\n");

  // One wide gap that no other line shares is a slip of the engine, not a gutter.
  RecognizedPage slip;
  slip.width = 2500, slip.height = 3300;
  slip.words = {Word(U"one", 100, 100, 0), Word(U"two", 400, 100, 0), Word(U"three", 100, 150, 1),
                Word(U"four", 220, 150, 1)};
  EXPECT_EQ(TextOf(slip), "one two\r\nthree four\r\n\r\n");
}

TEST(RecognizedTextTest, ChineseIsJoinedWithoutSpacesAndPagesTakeTheUprightSize) {
  RecognizedPage page;
  page.width = 1000, page.height = 500;
  page.quarterTurns = 1;
  page.words = {Word(U"中文", 100, 100, 0), Word(U"文字", 145, 100, 0), Word(U"OCR", 190, 100, 0),
                Word(U"text", 270, 100, 0), Word(U"second", 100, 300, 1, 1)};
  PageContent content;
  FillRecognizedLines(content, page, 0.5);
  EXPECT_TRUE(content.recognized);
  EXPECT_EQ(content.uprightTurns, 0);  // set by the caller, who knows the drawn picture
  EXPECT_DOUBLE_EQ(content.width, 500);
  EXPECT_DOUBLE_EQ(content.height, 250);
  EXPECT_EQ(PlainText(content), u8"中文文字 OCR text\r\n\r\nsecond\r\n\r\n");
  ASSERT_EQ(content.lines.size(), 2u);
  EXPECT_NE(content.lines[0].block, content.lines[1].block);
  EXPECT_DOUBLE_EQ(content.lines[0].box.x0, 50);
  EXPECT_DOUBLE_EQ(content.lines[0].baseline, 62);
}

TEST(RecognizedTextTest, PointsOfATurnedPageLieWhereThePageWasDrawn) {
  // A page drawn 200 wide and 100 high; upright it is 100 x 200 after one or three turns.
  struct Case {
    int turns;
    double width, height, x, y, drawnX, drawnY;
  } const cases[] = {
      {0, 200, 100, 10, 20, 10, 20},
      {1, 100, 200, 10, 20, 20, 90},   // turned clockwise: the drawn top edge is the right edge
      {2, 200, 100, 10, 20, 190, 80},
      {3, 100, 200, 10, 20, 180, 10},
  };
  for (const Case& c : cases) {
    PageContent page;
    page.width = c.width, page.height = c.height, page.uprightTurns = c.turns;
    double x = 0, y = 0;
    UprightToDrawn(page, c.x, c.y, x, y);
    EXPECT_DOUBLE_EQ(x, c.drawnX) << c.turns;
    EXPECT_DOUBLE_EQ(y, c.drawnY) << c.turns;
  }
}

}  // namespace
