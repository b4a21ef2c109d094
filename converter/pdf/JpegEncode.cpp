/*
 * Pushes the pixel rows, top to bottom, through the PDF library's DCT pipeline into a string sink.
 * A config object sets quality 90 before compression starts. The string holds the finished JPEG
 * once finish has run.
 */
#include "converter/pdf/JpegEncode.h"

#include <qpdf/Pl_DCT.hh>
#include <qpdf/Pl_String.hh>

namespace {

constexpr int kJpegQuality = 90;

class JpegQuality : public Pl_DCT::CompressConfig {
 public:
  void apply(jpeg_compress_struct* info) override { jpeg_set_quality(info, kJpegQuality, TRUE); }
};

}  // namespace

std::string EncodeJpeg(const PixelView& pixels) {
  std::string jpeg;
  Pl_String sink("jpeg", nullptr, jpeg);
  JpegQuality quality;
  Pl_DCT encoder("dct", &sink, static_cast<JDIMENSION>(pixels.width),
                 static_cast<JDIMENSION>(pixels.height), pixels.channels,
                 pixels.channels == 1 ? JCS_GRAYSCALE : JCS_RGB, &quality);
  const size_t row = static_cast<size_t>(pixels.width) * pixels.channels;
  // Rows start stride bytes apart, but only width times channels bytes of each are written, so
  // padding at the end of a row never reaches the encoder.
  for (int y = 0; y < pixels.height; ++y) encoder.write(pixels.data + y * pixels.stride, row);
  encoder.finish();
  return jpeg;
}
