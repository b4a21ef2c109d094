// Image files read through the system's image decoder (GDI+): JPEG, PNG, BMP, GIF and TIFF.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ImageFrame {
  int width = 0;
  int height = 0;
  double dpiX = 0;  // as the file states it; 0 when it states none
  double dpiY = 0;
  bool hasAlpha = false;
};

struct ImageInfo {
  bool isJpeg = false;
  std::vector<ImageFrame> frames;  // every page of a TIFF; the first picture of anything else
};

// The frames of an image file; nothing when it is not an image the decoder reads, or a frame is
// larger than kMaxRasterPixels.
std::optional<ImageInfo> ProbeImage(const std::string& path);

// One frame's pixels: with alpha false its colours as RGB (3 bytes a pixel), with alpha true
// its alpha channel (1 byte a pixel); rows top to bottom. False when it cannot be decoded.
bool DecodeImageFrame(const std::string& path, int frame, bool alpha, std::string& bytes);
