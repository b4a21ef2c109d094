// Pixels of a drawn page as recognition and the outputs of recognised pages need them: turned
// upright, cut into the pictures found on the page, and with the recognised words wiped off.
#pragma once

#include <vector>

#include "converter/layout/PageContent.h"
#include "converter/pdf/Pixels.h"

struct OwnedPixels {
  int width = 0, height = 0, channels = 0;
  std::vector<unsigned char> data;  // rows top to bottom, no padding
  PixelView view() const;
};

// The pixels turned clockwise by the quarter turns (0 to 3).
OwnedPixels Turned(const PixelView& pixels, int quarterTurns);
// The part of the pixels the region covers, clipped to them; empty when nothing is left.
OwnedPixels Cut(const PixelView& pixels, const Box& region);
// Paints the region with the colour most common along its edge: the paper around the word.
void Wipe(OwnedPixels& pixels, const Box& region);

// The ruling lines drawn in a picture (a scanned table's grid, a rule under a heading): dark
// straight strokes along an axis, at least `minLength` pixels long and at most `maxThickness`
// thick, as the boxes they cover.
std::vector<Box> FindRules(const PixelView& pixels, int minLength, int maxThickness);
