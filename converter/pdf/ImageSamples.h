// Turns the decoded samples of a PDF image into 8-bit gray or RGB pixels, ready for a JPEG
// encoder: any bit depth the format allows, gray, RGB, CMYK and indexed colours.
#pragma once

#include <optional>
#include <string>

#include "converter/pdf/Pixels.h"

struct SampleFormat {
  int width = 0;
  int height = 0;
  int bitsPerComponent = 8;  // 1, 2, 4, 8 or 16
  int components = 1;        // per sample: 1, 3 or 4; 1 for an indexed image
  bool inverted = false;     // a one-component image whose decode array runs from 1 to 0
  // An indexed image's colour table: paletteComponents values of 8 bits per entry.
  std::string palette;
  int paletteComponents = 0;  // 0 when the image is not indexed
};

struct Raster {
  int width = 0;
  int height = 0;
  int channels = 0;    // 1 (gray) or 3 (RGB)
  std::string pixels;  // rows top to bottom, no padding
};

PixelView ViewOf(const Raster& raster);

// The largest image, in pixels, that is turned into a raster; a bigger one is refused rather
// than risking the memory of a 32-bit process.
constexpr long long kMaxRasterPixels = 40LL * 1000 * 1000;

// Nothing when the format is not one of the above or the data is too short for it.
std::optional<Raster> ExpandSamples(const SampleFormat& format, const std::string& data);
