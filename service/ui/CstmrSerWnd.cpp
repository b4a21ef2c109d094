/*
 * Shows a customer-service page in a browser dialog. InitWindow finds the browser and arms a
 * one-shot timer, and the timer loads the start address. Each finished page then toggles the
 * caption against the back button, and requests for a new window are loaded in this same browser.
 */
#include "service/ui/CstmrSerWnd.h"

CCstmrSerWnd::CCstmrSerWnd(std::string startAddress, UINT loadDelayMs)
    : CSkinDialog("UICstmrSerWnd", "customer_service.xml", CaptionVariant::ButtonOptionText),
      m_startAddress(std::move(startAddress)),
      m_loadDelayMs(loadDelayMs) {}

void CCstmrSerWnd::InitWindow() {
  m_web = Find<CWebBrowser>("csie");
  if (m_web) m_web->SetEventHandler(this);
  ::SetTimer(m_hWnd, kLoadTimer, m_loadDelayMs, nullptr);
}

LRESULT CCstmrSerWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
  // Marked handled only for the load timer, so every other message goes on to the dialog.
  handled = msg == WM_TIMER && wParam == kLoadTimer;
  if (handled) {
    ::KillTimer(m_hWnd, kLoadTimer);
    Navigate(m_startAddress);
  }
  return 0;
}

void CCstmrSerWnd::Notify(UiNotification& msg) {
  if (IsClickOn(msg, "backpage")) GoBack();
  else if (IsClickOn(msg, "closebtn")) Close(1);
}

void CCstmrSerWnd::DocumentComplete(CWebBrowser*, const std::string& url) {
  // Only an exact match with the start address counts as the start page.
  const bool atStart = url == m_startAddress;
  SetControlVisible("caption", atStart);
  SetControlVisible("backpage", !atStart);
}

void CCstmrSerWnd::NewWindow(CWebBrowser*, const std::string& url, bool& cancel) {
  // Cancelling the new window and loading its address here keeps every page inside this dialog.
  cancel = true;
  Navigate(url);
}

void CCstmrSerWnd::Navigate(const std::string& url) {
  if (m_web) m_web->Navigate(url);
}

void CCstmrSerWnd::GoBack() {
  if (m_web) m_web->GoBack();
}

bool OpenCustomerService(HWND owner, const std::string& address) {
  // An empty address opens nothing and tells the caller so.
  if (address.empty()) return false;
  (new CCstmrSerWnd(address))->ShowModalOver(owner, "客服");
  return true;
}
