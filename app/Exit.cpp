// Every way out of the program: the closing question, the tray menu's exit and the window's end
// all run one exit sequence.
#include "MorvaneWnd.h"

#include "AccountRefresh.h"
#include "DialogHelpers.h"
#include "MessageBoxes.h"
#include "ProgramLog.h"
#include "VarlinkServer.h"

void CMorvaneWnd::OnCloseRequest(WPARAM wParam) {
  if (wParam == 0 || wParam == 1) {
    // Alt+F4, the system menu, the taskbar (0) and the close button (1) ask first.
    if (AskQuestion(m_hWnd, "您确定要退出吗?", "你确定要退出PDF转换器么?") == CMessageBox::kConfirmed) ExitSequence();
  } else if (wParam == kCloseWithoutAsking) {
    // The default handling destroys the window, and its end runs the exit sequence.
    CWindowWnd::HandleMessage(WM_CLOSE, 1, 0);
  }
}

// The steps run once, whichever way out comes first; the window's end after a confirmed exit
// finds nothing left to do.
void CMorvaneWnd::ExitSequence() {
  if (m_exited) return;
  m_exited = true;
  m_pipeline.running = false;
  ::KillTimer(m_hWnd, kAccountRefreshTimer);
  ::KillTimer(m_hWnd, kRuntimeOfferTimer);
  UtilsCurl::CleanupHttpLibrary();
  m_tray.Remove();
  // The converter instances hear of the end through the channel.
  Icp_ReleaseServer();
  MainLog()->info("exit");
  StopProgramLogs();
  PostQuitMessage(0);
}

bool CMorvaneWnd::WaitForWorkers(DWORD ms) const {
  const DWORD start = GetTickCount();
  while (m_liveWorkers.load() > 0) {
    if (GetTickCount() - start >= ms) return false;
    Sleep(5);
  }
  return true;
}
