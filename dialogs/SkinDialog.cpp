#include "dialogs/SkinDialog.h"

#include "toolkit/windows/FrameHitTest_win.h"

bool CSkinDialog::CreateOver(HWND owner, const std::string& title) {
  // A window that fails after it began to exist has had its final message, and with it the object
  // has deleted itself; one that never began leaves the object to be deleted here.
  bool gone = false;
  m_goneFlag = &gone;
  const HWND wnd = Create(owner, title.c_str(), kDialogStyle, 0, 0, 0, 0, 0);
  if (gone) return false;
  m_goneFlag = nullptr;
  if (!wnd) {
    delete this;
    return false;
  }
  CenterWindow();
  return true;
}

UINT CSkinDialog::ShowModalOver(HWND owner, const std::string& title) {
  return CreateOver(owner, title) ? ShowModal() : kClosedResult;
}

bool CSkinDialog::OpenModalOver(HWND owner, const std::string& title) {
  if (!CreateOver(owner, title)) return false;
  ShowOwnerDisabled();
  return true;
}

HWND CSkinDialog::ShowOver(HWND owner, const std::string& title) {
  if (!CreateOver(owner, title)) return nullptr;
  ShowWindow(true, true);
  return m_hWnd;
}

LRESULT CSkinDialog::OnCreate() {
  SetIcon(kIconResource);
  // Frameless: without WS_CAPTION the system neither computes nor draws a frame.
  const LONG_PTR style = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
  SetWindowLongPtrA(m_hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  return CSkinWindow::OnCreate();
}

LRESULT CSkinDialog::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The caption band drags the dialog; there is no sizing border, so it cannot be resized.
  if (msg == WM_NCHITTEST) return CaptionHitTest(m_hWnd, m_pm, lParam, GetCaptionVariant());
  return CSkinWindow::HandleMessage(msg, wParam, lParam);
}

void CSkinDialog::OnFinalMessage(HWND wnd) {
  CSkinWindow::OnFinalMessage(wnd);
  if (m_goneFlag) *m_goneFlag = true;
  delete this;
}

void CSkinDialog::SetControlText(const char* name, const std::string& text) {
  if (CControl* control = Find(name)) control->SetText(text);
}

void CSkinDialog::SetControlVisible(const char* name, bool visible) {
  if (CControl* control = Find(name)) control->SetVisible(visible);
}

bool CSkinDialog::IsClickOn(const UiNotification& msg, const char* name) {
  return msg.type == "click" && msg.sender && msg.sender->GetName() == name;
}
