/*
 * Answers a window's dots per inch: the per-window system call when present, else the desktop's
 * density, with 96 as the last fallback.
 */
#include "toolkit/windows/WindowDpi_win.h"

namespace {

using DpiForWindowFn = UINT(WINAPI*)(HWND);

// Present from Windows 10 version 1607; older systems have only the desktop's density.
DpiForWindowFn DpiForWindow() {
  // Looked up once per process; stays null on systems without the call.
  static const DpiForWindowFn fn = reinterpret_cast<DpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  return fn;
}

int DesktopDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

int WindowDpi(HWND wnd) {
  if (wnd && DpiForWindow()) {
    const UINT dpi = DpiForWindow()(wnd);
    // A zero answer falls through to the desktop's density.
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return DesktopDpi();
}
