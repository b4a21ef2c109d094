// Pages drawn by the tests' readers, as plain RGB pixels, and how far two of them differ.
#pragma once

#include <string>

struct RgbImage {
  int width = 0, height = 0;
  std::string pixels;  // 3 bytes a pixel, rows top to bottom
};

// A binary PPM file (P6, 8 bits); an empty image when it is not one.
RgbImage ReadPpm(const std::string& bytes);

// The mean absolute difference of the channels over the area both images cover, from 0 (equal)
// to 255; 255 when either is empty.
double MeanDifference(const RgbImage& a, const RgbImage& b);
