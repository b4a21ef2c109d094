/*
 * Scans JPEG marker segments from the start-of-image marker, skipping each by its stated length,
 * until a Huffman frame header gives size, components and precision. Any other frame type, a scan
 * or the end of the image met first gives nothing.
 */
#include "converter/pdf/JpegHeader.h"

namespace {

unsigned Byte(const std::string& bytes, size_t pos) {
  return static_cast<unsigned char>(bytes[pos]);
}

unsigned Word(const std::string& bytes, size_t pos) {
  return Byte(bytes, pos) << 8 | Byte(bytes, pos + 1);
}

// Frame headers of the Huffman-coded processes: baseline, extended and progressive.
bool IsHuffmanFrame(unsigned marker) { return marker == 0xC0 || marker == 0xC1 || marker == 0xC2; }

}  // namespace

std::optional<JpegFrame> ReadJpegFrame(const std::string& bytes) {
  if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) return std::nullopt;
  size_t pos = 2;
  for (;;) {
    while (pos < bytes.size() && Byte(bytes, pos) == 0xFF) ++pos;  // fill bytes
    // The byte before the marker must be 0xFF, so data where no marker starts, such as a segment
    // whose length lands on an ordinary byte, ends the walk.
    if (pos + 3 > bytes.size() || Byte(bytes, pos - 1) != 0xFF) return std::nullopt;
    const unsigned marker = Byte(bytes, pos);
    const unsigned length = Word(bytes, pos + 1);
    // The length counts its own two bytes but not the marker byte. A segment whose marker is at
    // pos 3 with length 17 ends at byte 20, and the next fill bytes are looked for at 3 + 1 + 17 =
    // 21.
    if (length < 2 || pos + 1 + length > bytes.size()) return std::nullopt;
    if (IsHuffmanFrame(marker)) {
      // Eight bytes cover length, precision, height and width (two bytes each) and the component
      // count, so the reads below stay inside the segment.
      if (length < 8) return std::nullopt;
      JpegFrame frame;
      frame.precision = static_cast<int>(Byte(bytes, pos + 3));
      frame.height = static_cast<int>(Word(bytes, pos + 4));
      frame.width = static_cast<int>(Word(bytes, pos + 6));
      frame.components = static_cast<int>(Byte(bytes, pos + 8));
      // A zero height or width gives nothing rather than a frame with no pixels.
      if (frame.width == 0 || frame.height == 0) return std::nullopt;
      return frame;
    }
    // Any other frame type (arithmetic, lossless, hierarchical), or a scan before any frame.
    if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
        marker == 0xDA || marker == 0xD9)
      return std::nullopt;
    pos += 1 + length;
  }
}

bool CanEmbedAsIs(const JpegFrame& frame) {
  return frame.precision == 8 && (frame.components == 1 || frame.components == 3);
}
