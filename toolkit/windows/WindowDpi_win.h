// The density a window is shown at, as the system tells a program that declares itself aware of
// it (the application manifest does): per monitor where the system knows of monitors with
// densities of their own, else the one density of the desktop.
#pragma once

#include <windows.h>

// Dots per inch of the monitor the window is on; of the desktop for a null window.
int WindowDpi(HWND wnd);

// WM_DPICHANGED, which older headers may lack.
constexpr UINT kDpiChangedMessage = 0x02E0;
