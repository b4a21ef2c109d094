// Image files for the tests, written through GDI+.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A width x height colour gradient in the format of the MIME type ("image/png", "image/bmp",
// "image/gif", "image/jpeg", "image/tiff"); with alpha its left half is fully transparent; a
// TIFF gets `pages` pages. False when it cannot be written.
bool WriteImageFile(const std::string& path, const wchar_t* mime, int width, int height,
                    bool alpha = false, int pages = 1);

// Width and height of an image file as GDI+ reads it; 0 x 0 when it cannot.
std::pair<int, int> ImageFileSize(const std::string& path);

// Pixels as 0xRRGGBB, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// An image file as GDI+ decodes it; empty when it cannot.
Picture ReadPicture(const std::string& path);

// An enhanced metafile played onto white at the given size; empty when it cannot be read.
Picture PlayMetafile(const std::string& path, int width, int height);
// The frame of an enhanced metafile in hundredths of a millimetre; 0 x 0 when it cannot be read.
std::pair<int, int> MetafileFrame(const std::string& path);
