// Lengths of the skin are written for a screen of 96 pixels per inch; a window on a screen of
// another density draws them at its dots per inch over 96. The arithmetic lives here, apart from
// any window, so that 96 gives back every length unchanged and rounding is the same everywhere.
#pragma once

#include <string>

#include "toolkit/core/Geometry.h"

constexpr int kBaseDpi = 96;

class DpiScale {
 public:
  DpiScale() = default;
  // Densities outside 24..960 (a broken answer of the system) are taken as 96.
  explicit DpiScale(int dpi) : m_dpi(dpi >= 24 && dpi <= 960 ? dpi : kBaseDpi) {}

  int Dpi() const { return m_dpi; }
  bool IsIdentity() const { return m_dpi == kBaseDpi; }
  // A length scaled to the nearest pixel, halves away from zero so that -x scales to -(x scaled).
  int Scale(int v) const {
    if (m_dpi == kBaseDpi) return v;
    const long long n = static_cast<long long>(v) * m_dpi;
    return static_cast<int>(n >= 0 ? (n + kBaseDpi / 2) / kBaseDpi : -((-n + kBaseDpi / 2) / kBaseDpi));
  }
  UiSize Scale(UiSize s) const { return {Scale(s.cx), Scale(s.cy)}; }
  // Each of the four numbers on its own: insets, paddings, borders and offsets alike.
  UiRect Scale(const UiRect& r) const { return {Scale(r.left), Scale(r.top), Scale(r.right), Scale(r.bottom)}; }

  bool operator==(const DpiScale& o) const { return m_dpi == o.m_dpi; }
  bool operator!=(const DpiScale& o) const { return m_dpi != o.m_dpi; }

 private:
  int m_dpi = kBaseDpi;
};

// The skin's images come at 1x, 1.5x and 2x (files "name.png", "name@1.5x.png", "name@2x.png").
// For a density, the factor of the image to draw, in tenths: the smallest at or above the scale,
// else the largest there is. 96 dpi always takes the 1x image.
int ImageFactorTenthsFor(int dpi);
// The file of the image at that factor: "img/a.png" at 20 tenths is "img/a@2x.png"; 10 tenths
// gives the name itself.
std::string ImageFileAtFactor(const std::string& file, int tenths);
