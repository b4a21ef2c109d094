// The shadow windows of the popup menus: layered windows beneath a menu, of the menu's size,
// that paint the menu's background picture with per-pixel alpha. The menu clips itself to the
// inside of its picture, so the picture's soft edges and pointer show around it.
#pragma once

#include <string>

#include "toolkit/drawing/DibSurface_win.h"
#include "toolkit/core/ImageDescriptor.h"
#include "toolkit/windows/WindowWnd.h"

class CShadowWnd : public CWindowWnd {
 public:
  static constexpr UINT kTimerId = 9000;

  // The shadow of the tray menu.
  CShadowWnd() : CShadowWnd("file='menubk.png' corner='1,1,1,1'", 100) {}
  // Creates the window owned by `owner`, visible but of no size until its menu places it.
  HWND CreateFor(HWND owner);

 protected:
  // Repaints, when the size has changed, on a timer of `period` milliseconds.
  CShadowWnd(const std::string& image, UINT period) : m_image(ParseImageDescriptor(image)), m_period(period) {}

  const char* GetWindowClassName() const override { return "UIShadow"; }
  UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW; }
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND) override { delete this; }

 private:
  void Paint();

  const ImageDescriptor m_image;
  const UINT m_period;
  bool m_needsPaint = false;
  bool m_painted = false;
  CDibSurface m_surface;
};

// The shadow of the title-bar menus, painting the menu's own background picture.
class CTopShadowWnd : public CShadowWnd {
 public:
  explicit CTopShadowWnd(const std::string& image) : CShadowWnd(image, 10) {}
};
