/*
 * Reads binary PPM output into an RgbImage, and compares two images by the mean difference of
 * their channels over the area they share, anchored at the top-left corner.
 */
#include "tests/converter/RgbImage.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

// Any header error, an unsupported maximum, or too few sample bytes gives an empty image. "P6\n4
// 2\n255\n" is 11 bytes, so it needs 11 + 24 = 35 bytes in all.
RgbImage ReadPpm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();  // the one white-space character before the samples
  RgbImage image;
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  if (!in || magic != "P6" || maximum != 255 || width <= 0 || height <= 0) return image;
  const size_t start = static_cast<size_t>(in.tellg());
  if (bytes.size() < start + size) return image;
  image.width = width;
  image.height = height;
  image.pixels = bytes.substr(start, size);
  return image;
}

// Each image is indexed with its own row width, so images of different sizes are compared over
// their overlap. A 10x4 image against an 8x6 one compares the 8x4 corner, which is 96 channel
// values.
double MeanDifference(const RgbImage& a, const RgbImage& b) {
  const int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
  if (width <= 0 || height <= 0) return 255;
  double total = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x) {
      const auto pa =
          static_cast<unsigned char>(a.pixels[(static_cast<size_t>(y) * a.width) * 3 + x]);
      const auto pb =
          static_cast<unsigned char>(b.pixels[(static_cast<size_t>(y) * b.width) * 3 + x]);
      total += std::abs(pa - pb);
    }
  return total / (static_cast<double>(width) * height * 3);
}
