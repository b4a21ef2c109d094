#include "dialogs/ShadowWnd.h"

#include "toolkit/drawing/LayeredWindow_win.h"
#include "toolkit/windows/WindowDpi_win.h"

HWND CShadowWnd::CreateFor(HWND owner) {
  // Never activated: a click on the shadow must leave the focus, and so the menu, where it is.
  return Create(owner, "", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS,
                WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
}

void CShadowWnd::Paint() {
  // Drawn at the density of the menu it lies under, which is its owner's.
  const HWND owner = GetWindow(m_hWnd, GW_OWNER);
  m_painted = PaintLayeredImage(m_hWnd, m_image, m_surface, DpiScale(WindowDpi(owner ? owner : m_hWnd))) || m_painted;
  m_needsPaint = false;
}

LRESULT CShadowWnd::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      ::SetTimer(m_hWnd, kTimerId, m_period, nullptr);
      return 0;
    case WM_SIZE:
      m_needsPaint = true;
      // The first picture goes up at once: a layered window reaches the screen with its first
      // picture, on top of what is there, and it must be there before its menu, which is shown
      // above it.
      if (!m_painted && wParam != SIZE_MINIMIZED) Paint();
      break;
    case WM_TIMER:
      if (wParam != kTimerId) break;
      if (m_needsPaint && !IsIconic(m_hWnd)) Paint();
      return 0;
    case WM_CLOSE:
      ::KillTimer(m_hWnd, kTimerId);
      break;
    default:
      break;
  }
  return CWindowWnd::HandleMessage(msg, wParam, lParam);
}
