// Pixels in at most 256 colours, for image formats that hold no more (GIF). A page with few
// colours (text on white, even with its smoothed edges) keeps them exactly; a page with more
// is mapped to the nearest of a fixed palette: 216 colours evenly spread, and 40 grays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/pdf/Pixels.h"

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB, at most 256 entries
  std::string indices;            // one byte a pixel, rows top to bottom, no padding
};

// Takes RGB pixels (3 channels).
IndexedImage ToIndexedColours(const PixelView& pixels);
