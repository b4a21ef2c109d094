// Page pixels for recognised pages: turned upright, and the ruling lines found in a picture.
#include <gtest/gtest.h>

#include "converter/ocr/PagePixels.h"

namespace {

OwnedPixels White(int width, int height) {
  OwnedPixels pixels;
  pixels.width = width, pixels.height = height, pixels.channels = 1;
  pixels.data.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
  return pixels;
}

void Ink(OwnedPixels& pixels, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) pixels.data[static_cast<size_t>(y * pixels.width + x)] = 20;
}

TEST(PagePixelsTest, TurnsMoveAPixelWhereAClockwiseTurnPutsIt) {
  OwnedPixels page = White(4, 3);
  Ink(page, 1, 0, 2, 1);  // (1, 0) of a picture 4 wide and 3 high
  struct Case {
    int turns, width, x, y;
  } const cases[] = {{0, 4, 1, 0}, {1, 3, 2, 1}, {2, 4, 2, 2}, {3, 3, 0, 2}};
  for (const Case& c : cases) {
    const OwnedPixels turned = Turned(page.view(), c.turns);
    ASSERT_EQ(turned.width, c.width) << c.turns;
    EXPECT_EQ(turned.data[static_cast<size_t>(c.y * turned.width + c.x)], 20) << c.turns;
  }
}

TEST(PagePixelsTest, RulesAreLongThinStrokesNotLettersOrFilledAreas) {
  OwnedPixels page = White(400, 300);
  Ink(page, 20, 50, 220, 53);    // a rule 200 long, 3 thick
  Ink(page, 300, 20, 302, 270);  // a rule down the page
  Ink(page, 20, 150, 120, 250);  // a filled box
  Ink(page, 20, 100, 70, 103);   // a short stroke, as of a letter
  // A picture whose dark rows shorten every few rows: thin bands, but with ink beside them.
  for (int band = 0; band < 5; ++band) Ink(page, 150, 150 + 6 * band, 290 - 20 * band, 156 + 6 * band);
  const std::vector<Box> rules = FindRules(page.view(), 100, 8);
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_DOUBLE_EQ(rules[0].x0, 20);
  EXPECT_DOUBLE_EQ(rules[0].x1, 220);
  EXPECT_DOUBLE_EQ(rules[0].y0, 50);
  EXPECT_DOUBLE_EQ(rules[0].y1, 53);
  EXPECT_DOUBLE_EQ(rules[1].x0, 300);
  EXPECT_DOUBLE_EQ(rules[1].x1, 302);
  EXPECT_DOUBLE_EQ(rules[1].y0, 20);
  EXPECT_DOUBLE_EQ(rules[1].y1, 270);
}

}  // namespace
