// JPEG frame headers, PDF image samples into pixels, and the page an image gets.
#include <gtest/gtest.h>

#include "converter/pdf/ImageSamples.h"
#include "converter/pdf/JpegHeader.h"
#include "converter/pdf/PagePlacement.h"

namespace {

// Each value becomes one byte, so 0x00 to 0xFF can be written as ints.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// SOI, an APP0 segment, a frame header of the given marker and a scan header.
std::string Jpeg(int marker, int precision, int height, int width, int components) {
  // FF D8, then APP0 whose length 6 covers its length field and "JFIF", then the frame header of
  // length 0x0B: precision, big-endian height and width, component count and one component (id 1,
  // sampling 0x11, table 0), then a scan header of length 2.
  return Bytes({0xFF, 0xD8,      0xFF,        0xE0,          0x00,       0x06,         'J',
                'F',  'I',       'F',         0xFF,          0xFF,       marker,       0x00,
                0x0B, precision, height >> 8, height & 0xFF, width >> 8, width & 0xFF, components,
                1,    0x11,      0,           0xFF,          0xDA,       0x00,         0x02});
}

// Only these four fields are set; inverted, palette and paletteComponents keep their defaults.
SampleFormat Format(int width, int height, int bits, int components) {
  SampleFormat format;
  format.width = width;
  format.height = height;
  format.bitsPerComponent = bits;
  format.components = components;
  return format;
}

}  // namespace

// Baseline (C0) and progressive (C2) frames of 8 bits with 1 or 3 components embed as they are; 4
// components or a 12-bit C1 frame are still read but need decoding.
TEST(JpegFrames, ReadTheFrameHeaderAndTellWhatEmbedsAsItIs) {
  const auto baseline = ReadJpegFrame(Jpeg(0xC0, 8, 480, 640, 3));
  ASSERT_TRUE(baseline);
  EXPECT_EQ(baseline->width, 640);
  EXPECT_EQ(baseline->height, 480);
  EXPECT_EQ(baseline->components, 3);
  EXPECT_TRUE(CanEmbedAsIs(*baseline));
  const auto progressive = ReadJpegFrame(Jpeg(0xC2, 8, 2, 300, 1));
  ASSERT_TRUE(progressive);
  EXPECT_TRUE(CanEmbedAsIs(*progressive));
  EXPECT_FALSE(CanEmbedAsIs(*ReadJpegFrame(Jpeg(0xC0, 8, 2, 2, 4))));   // CMYK
  EXPECT_FALSE(CanEmbedAsIs(*ReadJpegFrame(Jpeg(0xC1, 12, 2, 2, 3))));  // 12 bits

  const std::string whole = Jpeg(0xC0, 8, 480, 640, 3);
  // Refused: lossless C3, arithmetic C9, zero height, data cut at byte 16 inside the frame header,
  // a scan with no frame before it, a PNG signature, a segment length 1 shorter than its own
  // length field, and no bytes.
  for (const std::string& bad :
       {Jpeg(0xC3, 8, 2, 2, 3), Jpeg(0xC9, 8, 2, 2, 3), Jpeg(0xC0, 8, 0, 2, 3), whole.substr(0, 16),
        Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}), Bytes({0x89, 'P', 'N', 'G'}),
        Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xC0}), std::string()})
    EXPECT_FALSE(ReadJpegFrame(bad));
}

TEST(ImageSampleExpansion, GivesGrayOrRgbBytesForEveryDepthAndColourSpace) {
  SampleFormat gray1 = Format(10, 2, 1, 1);  // rows of 2 bytes, the last 6 bits padding
  // Each row starts on a byte: A0 40 gives bits 1010000001, so 255 0 255 0 0 0 0 0 0 255; FF C0
  // gives ten 255s.
  auto raster = ExpandSamples(gray1, Bytes({0xA0, 0x40, 0xFF, 0xC0}));
  ASSERT_TRUE(raster);
  EXPECT_EQ(raster->channels, 1);
  EXPECT_EQ(raster->pixels, Bytes({255, 0,   255, 0,   0,   0,   0,   0,   0,   255,
                                   255, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
  // Inversion flips 1-bit samples, so the same first three bits read 0 255 0.
  gray1.inverted = true;
  EXPECT_EQ(ExpandSamples(gray1, Bytes({0xA0, 0x40, 0xFF, 0xC0}))->pixels.substr(0, 3),
            Bytes({0, 255, 0}));

  // 4-bit samples 0, 15 and 8 scale by 17 to 0, 255 and 136.
  EXPECT_EQ(ExpandSamples(Format(3, 1, 4, 1), Bytes({0x0F, 0x80}))->pixels, Bytes({0, 255, 136}));
  // 16-bit samples keep their high byte: 0x1234 gives 0x12.
  EXPECT_EQ(ExpandSamples(Format(1, 1, 16, 3), Bytes({0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}))->pixels,
            Bytes({0x12, 0xAB, 0xFF}));
  // Four components become three; the numbers fit 255 minus C minus K clamped at 0: 255-0-50 =
  // 205, 255-255-50 gives 0, 255-100-50 = 105.
  const auto cmyk = ExpandSamples(Format(1, 1, 8, 4), Bytes({0, 255, 100, 50}));
  EXPECT_EQ(cmyk->channels, 3);
  EXPECT_EQ(cmyk->pixels, Bytes({205, 0, 105}));

  // 0x1B holds the 2-bit indices 0, 1, 2 and 3 against a palette of two RGB entries, red then
  // green.
  SampleFormat indexed = Format(4, 1, 2, 1);
  indexed.palette = Bytes({255, 0, 0, 0, 255, 0});
  indexed.paletteComponents = 3;
  // Index 3 is past the two entries and takes the last one.
  EXPECT_EQ(ExpandSamples(indexed, Bytes({0x1B}))->pixels,
            Bytes({255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0}));
}

// 4 by 2 pixels of 3 bytes need 24 bytes, so 23 is refused; 2 components, 3 bits, zero width,
// 100000 by 1000 pixels with 16 bytes and a palette with no entries are refused too.
TEST(ImageSampleExpansion, RefusesShortDataAndFormatsItDoesNotKnow) {
  EXPECT_FALSE(ExpandSamples(Format(4, 2, 8, 3), std::string(23, '\0')));
  EXPECT_TRUE(ExpandSamples(Format(4, 2, 8, 3), std::string(24, '\0')));
  EXPECT_FALSE(ExpandSamples(Format(4, 2, 8, 2), std::string(16, '\0')));
  EXPECT_FALSE(ExpandSamples(Format(4, 2, 3, 1), std::string(16, '\0')));
  EXPECT_FALSE(ExpandSamples(Format(0, 2, 8, 1), std::string(16, '\0')));
  EXPECT_FALSE(ExpandSamples(Format(100000, 1000, 8, 1), std::string(16, '\0')));
  SampleFormat emptyPalette = Format(1, 1, 8, 1);
  emptyPalette.paletteComponents = 3;
  EXPECT_FALSE(ExpandSamples(emptyPalette, std::string(1, '\0')));
}

// Points are pixels over resolution times 72: 960 px at 96 dpi gives 720, 600 px at 150 dpi gives
// 288. A resolution of 0 or 1e9 gives 96 px 72 points, as at 96 dpi. A side past kMaxPagePoints is
// capped and the other keeps the proportion, 40000 by 10000 giving a quarter.
TEST(ImagePages, AreTheImagesSizeAtItsResolution) {
  const PageSize a = ImagePageSize(960, 480, 96, 96);
  EXPECT_DOUBLE_EQ(a.width, 720);
  EXPECT_DOUBLE_EQ(a.height, 360);
  const PageSize b = ImagePageSize(300, 600, 300, 150);
  EXPECT_DOUBLE_EQ(b.width, 72);
  EXPECT_DOUBLE_EQ(b.height, 288);
  const PageSize unstated = ImagePageSize(96, 96, 0, 1e9);
  EXPECT_DOUBLE_EQ(unstated.width, 72);
  EXPECT_DOUBLE_EQ(unstated.height, 72);
  const PageSize huge = ImagePageSize(40000, 10000, 72, 72);
  EXPECT_DOUBLE_EQ(huge.width, kMaxPagePoints);
  EXPECT_DOUBLE_EQ(huge.height, kMaxPagePoints / 4);
}
