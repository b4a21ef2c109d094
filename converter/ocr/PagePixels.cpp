/*
 * Works on page pixels. PixelAt addresses a pixel through the view's stride and channel count.
 * Turned, Cut and Wipe make or change OwnedPixels with tightly packed rows. FindRules scans rows
 * and then columns with Strokes for long, thin runs of ink, where ink is a luma below 128.
 */
#include "converter/ocr/PagePixels.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <map>

namespace {

// No bounds check: callers keep x and y inside the view.
const unsigned char* PixelAt(const PixelView& pixels, int x, int y) {
  return pixels.data + static_cast<size_t>(y) * pixels.stride +
         static_cast<size_t>(x) * static_cast<size_t>(pixels.channels);
}

struct Clipped {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The region is rounded outward to whole pixels and clamped to the picture, so the result may be
// empty.
Clipped Clip(const Box& region, int width, int height) {
  return Clipped{std::max(0, static_cast<int>(std::floor(region.x0))),
                 std::max(0, static_cast<int>(std::floor(region.y0))),
                 std::min(width, static_cast<int>(std::ceil(region.x1))),
                 std::min(height, static_cast<int>(std::ceil(region.y1)))};
}

// Darker than this (of 255) is ink.
constexpr int kInk = 128;

bool IsInk(const PixelView& pixels, int x, int y) {
  const unsigned char* p = PixelAt(pixels, x, y);
  // The weights add up to 256, so the shift gives 0–255. Pure red (255, 0, 0) gives 76 and counts
  // as ink. One- and two-channel pixels use their first byte.
  const int luma = pixels.channels >= 3 ? (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8 : p[0];
  return luma < kInk;
}

// Long runs of ink along rows (`across` true) or columns, grown into strokes over the
// neighbouring rows or columns whose runs cover the same stretch.
std::vector<Box> Strokes(const PixelView& pixels, bool across, int minLength, int maxThickness) {
  const int lines = across ? pixels.height : pixels.width;
  const int length = across ? pixels.width : pixels.height;
  struct Stroke {
    int from, to, first, last;  // along the stroke; across it
  };
  std::vector<Stroke> open, done;
  for (int line = 0; line < lines; ++line) {
    std::vector<Stroke> next;
    for (int at = 0; at < length;) {
      const auto ink = [&](int i) { return across ? IsInk(pixels, i, line) : IsInk(pixels, line, i); };
      if (!ink(at)) { ++at; continue; }
      int end = at;
      while (end < length && ink(end)) ++end;
      // Runs shorter than `minLength` are ignored.
      if (end - at >= minLength) {
        Stroke run{at, end, line, line};
        for (Stroke& stroke : open) {
          // A run carries on the first open stroke whose ends are both within 3 pixels of its own.
          // Setting that stroke's `last` to -1 keeps it from being carried on twice or being
          // finished below.
          if (stroke.last >= 0 && std::abs(stroke.from - at) <= 3 && std::abs(stroke.to - end) <= 3) {
            run = Stroke{std::min(stroke.from, at), std::max(stroke.to, end), stroke.first, line};
            stroke.last = -1;  // carried on by this run
            break;
          }
        }
        next.push_back(run);
      }
      at = end;
    }
    // Open strokes that no run carried on in this row or column are complete.
    for (const Stroke& stroke : open)
      if (stroke.last >= 0) done.push_back(stroke);
    open = std::move(next);
  }
  // Strokes still open after the last row or column are complete too.
  done.insert(done.end(), open.begin(), open.end());
  // A line has paper on both sides; a band of a filled area or a picture has ink beside it.
  const auto inkBeside = [&](const Stroke& s, int line) {
    if (line < 0 || line >= lines) return false;
    int ink = 0;
    for (int at = s.from; at < s.to; ++at)
      ink += across ? IsInk(pixels, at, line) : IsInk(pixels, line, at);
    // The neighbouring row or column is ink when more than half of the stroke's stretch is inked
    // there.
    return ink * 2 > s.to - s.from;
  };
  std::vector<Box> boxes;
  for (const Stroke& s : done) {
    // Thickness is the number of rows or columns the stroke spans.
    if (s.last - s.first + 1 > maxThickness) continue;  // a filled area, not a line
    if (inkBeside(s, s.first - 1) || inkBeside(s, s.last + 1)) continue;
    // The stroke's last row or column is inclusive, so the box ends one past it.
    boxes.push_back(across ? Box{double(s.from), double(s.first), double(s.to), double(s.last + 1)}
                           : Box{double(s.first), double(s.from), double(s.last + 1), double(s.to)});
  }
  return boxes;
}

}  // namespace

PixelView OwnedPixels::view() const {
  PixelView view;
  view.width = width;
  view.height = height;
  view.channels = channels;
  // The stride equals width × channels, matching the unpadded rows of `data`.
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
        // One clockwise quarter turn: in a 4×2 picture, pixel (0,0) goes to (1,0), the top right
        // of the 2×4 result.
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
  // Rows are copied from the source stride into unpadded rows of the cut.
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
  // The region is not empty, so `counts` is not empty. On a tie, the colour first in map order
  // wins.
  std::vector<unsigned char> paper = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                       return a.second < b.second;
                                     })->first;
  // Setting bit 0x08 paints the middle of the counted 16-value band: 0xF0 becomes 0xF8.
  for (unsigned char& c : paper) c = static_cast<unsigned char>(c | 0x08);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) std::memcpy(at(x, y), paper.data(), n);
}

std::vector<Box> FindRules(const PixelView& pixels, int minLength, int maxThickness) {
  // Horizontal rules come first in the result, then vertical ones.
  std::vector<Box> rules = Strokes(pixels, true, minLength, maxThickness);
  const std::vector<Box> down = Strokes(pixels, false, minLength, maxThickness);
  rules.insert(rules.end(), down.begin(), down.end());
  return rules;
}
