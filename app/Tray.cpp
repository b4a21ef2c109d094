// The tray icon's mouse events and its menu: a double click or "显示" brings the window back,
// a right click opens the menu, "退出" leaves at once.
#include "app/MorvaneWnd.h"

#include "dialogs/DialogHelpers.h"

void CMorvaneWnd::OnTrayIcon(LPARAM mouseMessage) {
  if (mouseMessage == WM_LBUTTONDBLCLK) {
    if (!IsWindowVisible(m_hWnd)) {
      ::ShowWindow(m_hWnd, SW_SHOW);
      SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    } else if (IsIconic(m_hWnd)) {
      SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    }
  } else if (mouseMessage == WM_RBUTTONUP) {
    POINT cursor;
    GetCursorPos(&cursor);
    ShowTrayMenu(m_pm, cursor);
  }
}

void CMorvaneWnd::ShowFromTray() {
  if (!IsWindowVisible(m_hWnd)) {
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (IsIconic(m_hWnd)) {
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
  }
}
