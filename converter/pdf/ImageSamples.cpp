/*
 * Turns a PDF image's raw samples into 8-bit pixels. ExpandSamples checks the format, reads each
 * row with SampleReader, and looks indexed samples up in the palette or scales direct ones to
 * 0..255. It emits one grey byte or three RGB bytes a pixel, with CMYK converted without colour
 * management. ViewOf presents a Raster as rows packed with no padding.
 */
#include "converter/pdf/ImageSamples.h"

#include <algorithm>

namespace {

// Reads samples of any supported depth from one row, left to right.
class SampleReader {
 public:
  SampleReader(const unsigned char* row, int bits) : m_row(row), m_bits(bits) {}

  // 8-bit samples are whole bytes, and 16-bit ones keep their first byte. Smaller depths are
  // packed from the high bit down. For 2 bits, sample 5 starts at bit 10, in byte 1, shifted by 8
  // − 2 − 2 = 4 and masked with 3.
  unsigned Next() {
    if (m_bits == 8) return m_row[m_index++];
    if (m_bits == 16) {
      const unsigned high = m_row[m_index * 2];
      ++m_index;
      return high;  // the high byte is the 8-bit value
    }
    const size_t bit = m_index++ * static_cast<size_t>(m_bits);
    const unsigned shift = 8 - m_bits - static_cast<unsigned>(bit % 8);
    return (m_row[bit / 8] >> shift) & ((1u << m_bits) - 1);
  }

 private:
  const unsigned char* m_row;
  int m_bits;
  size_t m_index = 0;
};

bool IsSupportedDepth(int bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
}

// Spreads a sample of the given depth over 0..255.
unsigned char Scale(unsigned value, int bits) {
  if (bits >= 8) return static_cast<unsigned char>(value);
  // 4-bit 15 gives 255 and 5 gives 85; 1-bit 1 gives 255.
  return static_cast<unsigned char>(value * 255 / ((1u << bits) - 1));
}

// A plain conversion without colour management, enough for a preview-quality extraction.
void CmykToRgb(const unsigned char* cmyk, unsigned char* rgb) {
  for (int i = 0; i < 3; ++i)
    rgb[i] = static_cast<unsigned char>(255 - std::min(255, cmyk[i] + cmyk[3]));
}

}  // namespace

std::optional<Raster> ExpandSamples(const SampleFormat& f, const std::string& data) {
  const bool indexed = f.paletteComponents > 0;
  const int colours = indexed ? f.paletteComponents : f.components;
  // Indexed data must have one component of at most 8 bits, and the palette or direct colours must
  // number 1, 3 or 4.
  if (f.width <= 0 || f.height <= 0 || !IsSupportedDepth(f.bitsPerComponent) ||
      (indexed && (f.components != 1 || f.bitsPerComponent > 8)) ||
      (colours != 1 && colours != 3 && colours != 4) ||
      static_cast<long long>(f.width) * f.height > kMaxRasterPixels)
    return std::nullopt;
  // Rows round up to whole bytes: width 10 at 1 bit is 2 bytes.
  const size_t stride = (static_cast<size_t>(f.width) * f.components * f.bitsPerComponent + 7) / 8;
  // Dividing avoids overflowing stride × height. Bytes beyond the last row are ignored.
  if (data.size() / stride < static_cast<size_t>(f.height)) return std::nullopt;
  // A trailing partial palette entry is not counted.
  const size_t entries = indexed ? f.palette.size() / static_cast<size_t>(colours) : 0;
  if (indexed && entries == 0) return std::nullopt;

  // Grey stays one channel; RGB and CMYK both come out as three.
  Raster raster{f.width, f.height, colours == 1 ? 1 : 3, std::string()};
  raster.pixels.resize(static_cast<size_t>(f.width) * f.height * raster.channels);
  auto* out = reinterpret_cast<unsigned char*>(&raster.pixels[0]);
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  for (int y = 0; y < f.height; ++y) {
    SampleReader samples(in + stride * y, f.bitsPerComponent);
    for (int x = 0; x < f.width; ++x) {
      unsigned char colour[4];
      if (indexed) {
        // An index past the table takes its last entry, as readers commonly do.
        const size_t entry = std::min<size_t>(samples.Next(), entries - 1);
        std::copy_n(reinterpret_cast<const unsigned char*>(f.palette.data()) + entry * colours,
                    colours, colour);
      } else {
        for (int c = 0; c < colours; ++c) colour[c] = Scale(samples.Next(), f.bitsPerComponent);
      }
      if (colours == 1) {
        *out++ = f.inverted ? static_cast<unsigned char>(255 - colour[0]) : colour[0];
      } else if (colours == 3) {
        out = std::copy_n(colour, 3, out);
      } else {
        CmykToRgb(colour, out);
        out += 3;
      }
    }
  }
  return raster;
}

PixelView ViewOf(const Raster& raster) {
  PixelView view;
  view.width = raster.width;
  view.height = raster.height;
  view.channels = raster.channels;
  // The stride is width × channels, matching the packed rows ExpandSamples writes.
  view.stride = static_cast<size_t>(raster.width) * raster.channels;
  view.data = reinterpret_cast<const unsigned char*>(raster.pixels.data());
  return view;
}
