/*
 * Turns RGB pixels into one palette index a pixel, with a palette of at most 256 entries.
 * ToIndexedColours first lets CollectColours build a palette of the pixels' exact colours as it
 * meets them. When a 257th distinct colour turns up, it gives up and MapToFixed starts over with a
 * fixed 256-entry palette (the 6×6×6 cube, then 40 grays), mapping each pixel to its nearest
 * entry. Both helpers write into the same image's palette and indices, and both step through rows
 * by stride and through pixels by 3 bytes.
 */
#include "converter/render/Palette.h"

#include <unordered_map>

namespace {

constexpr int kCubeLevels = 6;  // 0, 51, ..., 255 on each axis
constexpr int kGrays = 40;

uint32_t Rgb(const unsigned char* pixel) {
  // Packs the pixel in the palette's 0xRRGGBB layout, so one value serves as both map key and
  // palette entry.
  return static_cast<uint32_t>(pixel[0]) << 16 | static_cast<uint32_t>(pixel[1]) << 8 | pixel[2];
}

// The pixels' own colours in order of appearance; false when there are more than 256.
bool CollectColours(const PixelView& pixels, IndexedImage& image) {
  std::unordered_map<uint32_t, unsigned char> index;
  for (int y = 0; y < pixels.height; ++y) {
    const unsigned char* pixel = pixels.data + y * pixels.stride;
    for (int x = 0; x < pixels.width; ++x, pixel += 3) {
      const uint32_t colour = Rgb(pixel);
      auto found = index.find(colour);
      if (found == index.end()) {
        // Stops before a 257th entry, leaving a full palette and partial indices, which MapToFixed
        // then clears.
        if (image.palette.size() == 256) return false;
        found = index.emplace(colour, static_cast<unsigned char>(image.palette.size())).first;
        image.palette.push_back(colour);
      }
      // The index is below 256 because the palette is capped, so it fits the one byte a pixel.
      image.indices += static_cast<char>(found->second);
    }
  }
  return true;
}

int Square(int value) { return value * value; }

// The nearest entry of the fixed palette: the nearest point of the colour cube, or the nearest
// gray when that is closer.
unsigned char NearestFixed(const unsigned char* pixel) {
  int cube = 0, cubeDistance = 0;
  for (int c = 0; c < 3; ++c) {
    // Rounds each channel to the nearest cube level; the cube index is r*36+g*6+b, the order
    // MapToFixed lays out.
    const int level = (pixel[c] * (kCubeLevels - 1) + 127) / 255;
    cube = cube * kCubeLevels + level;
    cubeDistance += Square(pixel[c] - level * 255 / (kCubeLevels - 1));
  }
  // Worked case (128,128,128): cube level 3 (153) gives distance 1875; gray 20 (value 130) gives
  // 12, so index 216+20=236 wins.
  const int mean = (pixel[0] + pixel[1] + pixel[2]) / 3;
  const int gray = (mean * (kGrays - 1) + 127) / 255;
  const int grayValue = gray * 255 / (kGrays - 1);
  int grayDistance = 0;
  for (int c = 0; c < 3; ++c) grayDistance += Square(pixel[c] - grayValue);
  return static_cast<unsigned char>(
      grayDistance < cubeDistance ? kCubeLevels * kCubeLevels * kCubeLevels + gray : cube);
}

void MapToFixed(const PixelView& pixels, IndexedImage& image) {
  image.palette.clear();
  // Entries 0–215 are the cube in step 51, then entries 216–255 the grays, matching NearestFixed's
  // indices.
  for (int i = 0; i < kCubeLevels * kCubeLevels * kCubeLevels; ++i) {
    const int r = i / (kCubeLevels * kCubeLevels), g = i / kCubeLevels % kCubeLevels,
              b = i % kCubeLevels;
    const int step = 255 / (kCubeLevels - 1);
    image.palette.push_back(static_cast<uint32_t>(r * step) << 16 |
                            static_cast<uint32_t>(g * step) << 8 | static_cast<uint32_t>(b * step));
  }
  for (int i = 0; i < kGrays; ++i) {
    const uint32_t value = static_cast<uint32_t>(i * 255 / (kGrays - 1));
    image.palette.push_back(value << 16 | value << 8 | value);
  }
  image.indices.clear();
  for (int y = 0; y < pixels.height; ++y) {
    const unsigned char* pixel = pixels.data + y * pixels.stride;
    for (int x = 0; x < pixels.width; ++x, pixel += 3)
      image.indices += static_cast<char>(NearestFixed(pixel));
  }
}

}  // namespace

IndexedImage ToIndexedColours(const PixelView& pixels) {
  IndexedImage image;
  image.width = pixels.width;
  image.height = pixels.height;
  image.indices.reserve(static_cast<size_t>(pixels.width) * pixels.height);
  if (!CollectColours(pixels, image)) MapToFixed(pixels, image);
  return image;
}
