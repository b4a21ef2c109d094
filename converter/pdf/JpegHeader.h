// The frame header of a JPEG file, read without decoding it: enough to decide whether the file
// can go into a PDF unchanged (8-bit baseline or progressive, gray or RGB).
#pragma once

#include <optional>
#include <string>

struct JpegFrame {
  int width = 0;
  int height = 0;
  int components = 0;
  int precision = 0;
};

// Walks the markers up to the first frame header; nothing for data that is not a JPEG, is cut
// short, or has no frame before its scan.
std::optional<JpegFrame> ReadJpegFrame(const std::string& bytes);

// True for a frame a PDF reader shows as it is: 8 bits, one or three components.
bool CanEmbedAsIs(const JpegFrame& frame);
