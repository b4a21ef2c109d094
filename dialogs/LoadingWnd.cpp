/*
 * Animates the loading indicator on a timer until it is told to close, and then closes it.
 */
#include "dialogs/LoadingWnd.h"

#include "dialogs/LoadingFrames.h"

CLoadingWnd::CLoadingWnd(std::string text)
    : CSkinDialog("UILoadingWnd", "layout_loading.xml", CaptionVariant::ButtonOnly),
      m_text(std::move(text)),
      m_frames(LoadingFrameDescriptors()) {}

void CLoadingWnd::InitWindow() {
  m_frame = 0;
  SetControlText("content", m_text.empty() ? "加载中" : m_text);
  ::SetTimer(m_hWnd, kTimerId, kFramePeriod, nullptr);
}

LRESULT CLoadingWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
  handled = true;
  if (msg == WM_TIMER && wParam == kTimerId) {
    m_frame = NextLoadingFrame(m_frame);
    // A layout without "loading" still advances the frame but shows no picture.
    if (CControl* picture = Find("loading")) picture->SetBkImage(m_frames[m_frame]);
  } else if (msg == WM_CLOSE_LOADING) {
    ::KillTimer(m_hWnd, kTimerId);
    // Posted, so the window closes after this handler returns, with the timer already stopped.
    PostMessage(WM_CLOSE, 0, 0);
  } else {
    handled = false;
  }
  return 0;
}
