// Pixels owned elsewhere, as the image encoders take them.
#pragma once

#include <cstddef>

struct PixelView {
  int width = 0;
  int height = 0;
  int channels = 0;   // 1 (gray) or 3 (RGB)
  size_t stride = 0;  // bytes from one row to the next; rows top to bottom
  const unsigned char* data = nullptr;
};
