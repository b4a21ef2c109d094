// Image files for the tests, written through GDI+.
#pragma once

#include <string>

// A width x height colour gradient in the format of the MIME type ("image/png", "image/bmp",
// "image/gif", "image/jpeg", "image/tiff"); with alpha its left half is fully transparent; a
// TIFF gets `pages` pages. False when it cannot be written.
bool WriteImageFile(const std::string& path, const wchar_t* mime, int width, int height,
                    bool alpha = false, int pages = 1);

// Width and height of an image file as GDI+ reads it; 0 x 0 when it cannot.
std::pair<int, int> ImageFileSize(const std::string& path);
