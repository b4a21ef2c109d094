/*
 * Pixels become points at 72 per inch over the resolution (960 pixels at 96 dpi give 720 points).
 * When the longer side exceeds the maximum, both sides are scaled by the same factor.
 */
#include "converter/pdf/PagePlacement.h"

#include <algorithm>

namespace {

double Resolution(double dpi) { return dpi >= 1 && dpi <= 10000 ? dpi : kDefaultDpi; }

}  // namespace

PageSize ImagePageSize(int widthPixels, int heightPixels, double dpiX, double dpiY) {
  PageSize size{widthPixels * 72.0 / Resolution(dpiX), heightPixels * 72.0 / Resolution(dpiY)};
  const double longest = std::max(size.width, size.height);
  if (longest > kMaxPagePoints) {
    size.width *= kMaxPagePoints / longest;
    size.height *= kMaxPagePoints / longest;
  }
  return size;
}
