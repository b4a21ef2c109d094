// Any image file handed to the converter as a JPEG: its frame header, read without decoding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/pdf/JpegHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<JpegFrame> frame = ReadJpegFrame(std::string(reinterpret_cast<const char*>(data), size));
  if (frame) (void)CanEmbedAsIs(*frame);
  return 0;
}
