#include "converter/ocr/PagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

const unsigned char* PixelAt(const PixelView& pixels, int x, int y) {
  return pixels.data + static_cast<size_t>(y) * pixels.stride +
         static_cast<size_t>(x) * static_cast<size_t>(pixels.channels);
}

struct Clipped {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Clipped Clip(const Box& region, int width, int height) {
  return Clipped{std::max(0, static_cast<int>(std::floor(region.x0))),
                 std::max(0, static_cast<int>(std::floor(region.y0))),
                 std::min(width, static_cast<int>(std::ceil(region.x1))),
                 std::min(height, static_cast<int>(std::ceil(region.y1)))};
}

}  // namespace

PixelView OwnedPixels::view() const {
  PixelView view;
  view.width = width;
  view.height = height;
  view.channels = channels;
  view.stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  view.data = data.data();
  return view;
}

OwnedPixels Turned(const PixelView& pixels, int quarterTurns) {
  const int w = pixels.width, h = pixels.height, n = pixels.channels;
  const bool sideways = quarterTurns % 2 != 0;
  OwnedPixels turned;
  turned.width = sideways ? h : w;
  turned.height = sideways ? w : h;
  turned.channels = n;
  turned.data.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(n));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int ux = x, uy = y;
      switch (quarterTurns) {
        case 1: ux = h - 1 - y, uy = x; break;
        case 2: ux = w - 1 - x, uy = h - 1 - y; break;
        case 3: ux = y, uy = w - 1 - x; break;
        default: break;
      }
      std::memcpy(&turned.data[(static_cast<size_t>(uy) * static_cast<size_t>(turned.width) +
                                static_cast<size_t>(ux)) * static_cast<size_t>(n)],
                  PixelAt(pixels, x, y), static_cast<size_t>(n));
    }
  }
  return turned;
}

OwnedPixels Cut(const PixelView& pixels, const Box& region) {
  OwnedPixels cut;
  const Clipped r = Clip(region, pixels.width, pixels.height);
  if (r.empty()) return cut;
  cut.width = r.x1 - r.x0;
  cut.height = r.y1 - r.y0;
  cut.channels = pixels.channels;
  const size_t row = static_cast<size_t>(cut.width) * static_cast<size_t>(cut.channels);
  cut.data.resize(row * static_cast<size_t>(cut.height));
  for (int y = 0; y < cut.height; ++y)
    std::memcpy(&cut.data[static_cast<size_t>(y) * row], PixelAt(pixels, r.x0, r.y0 + y), row);
  return cut;
}

void Wipe(OwnedPixels& pixels, const Box& region) {
  const Clipped r = Clip(region, pixels.width, pixels.height);
  if (r.empty()) return;
  const size_t n = static_cast<size_t>(pixels.channels);
  const auto at = [&](int x, int y) {
    return &pixels.data[(static_cast<size_t>(y) * static_cast<size_t>(pixels.width) +
                         static_cast<size_t>(x)) * n];
  };
  // Colours counted coarsely, so that the grain of a scan's paper counts as one colour.
  std::map<std::vector<unsigned char>, int> counts;
  const auto count = [&](int x, int y) {
    std::vector<unsigned char> colour(at(x, y), at(x, y) + n);
    for (unsigned char& c : colour) c = static_cast<unsigned char>(c & 0xF0);
    ++counts[colour];
  };
  for (int x = r.x0; x < r.x1; ++x) count(x, r.y0), count(x, r.y1 - 1);
  for (int y = r.y0; y < r.y1; ++y) count(r.x0, y), count(r.x1 - 1, y);
  std::vector<unsigned char> paper = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                       return a.second < b.second;
                                     })->first;
  for (unsigned char& c : paper) c = static_cast<unsigned char>(c | 0x08);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) std::memcpy(at(x, y), paper.data(), n);
}
