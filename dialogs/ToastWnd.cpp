/*
 * Closes the toast by itself once the display time of its kind has passed.
 */
#include "dialogs/ToastWnd.h"

void CToastWnd::InitWindow() {
  ::SetTimer(m_hWnd, kTimerId, DisplayTime(m_kind), nullptr);
  SetControlText("content", m_text);
}

LRESULT CToastWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
  // Other timers and messages are passed on unhandled.
  handled = msg == WM_TIMER && wParam == kTimerId;
  if (handled) {
    ::KillTimer(m_hWnd, kTimerId);
    Close(1);
  }
  return 0;
}
