/*
 * Checks only the first width × channels bytes of each row, so padding up to the stride is
 * ignored; any byte other than 0xFF means not blank.
 */
#include "converter/render/BlankPage.h"

bool IsBlankPage(const PixelView& pixels) {
  const size_t rowBytes = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.channels);
  for (int y = 0; y < pixels.height; ++y) {
    const unsigned char* row = pixels.data + static_cast<size_t>(y) * pixels.stride;
    for (size_t i = 0; i < rowBytes; ++i)
      if (row[i] != 0xFF) return false;
  }
  return true;
}
