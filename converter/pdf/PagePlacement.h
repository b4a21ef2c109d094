// The page an image gets when it becomes a PDF page: the image's own size at the resolution
// its file states, so it prints as large as it was meant to.
#pragma once

struct PageSize {
  double width = 0;  // in points, 72 to the inch
  double height = 0;
};

// A resolution the file does not state, or states absurdly, counts as 96 dots per inch. A page
// larger than PDF allows (200 inches a side) is scaled down, keeping its proportions.
PageSize ImagePageSize(int widthPixels, int heightPixels, double dpiX, double dpiY);

constexpr double kDefaultDpi = 96;
constexpr double kMaxPagePoints = 14400;
