// Every way out of the program: the closing question, the tray menu's exit and the window's end
// all run one exit sequence.
#include "app/MorvaneWnd.h"

#include <algorithm>

#include "service/AccountRefresh.h"
#include "dialogs/DialogHelpers.h"
#include "dialogs/MessageBoxes.h"
#include "platform/ProgramLog.h"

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
// finds nothing left to do. What the workers use is torn down only once they have left it: the
// HTTP library after the request worker, the channel after the pipeline's threads, the logs last.
void CMorvaneWnd::ExitSequence() {
  if (m_exited) return;
  m_exited = true;
  ::KillTimer(m_hWnd, kAccountRefreshTimer);
  ::KillTimer(m_hWnd, kRuntimeOfferTimer);
  ::KillTimer(m_hWnd, kFinishStartUpTimer);
  m_tray.Remove();
  m_workersBusyAtExit = !StopWorkers();
  MainLog()->info("exit");
  // A worker still inside its work may yet write to the log; the process's end closes it then.
  if (!m_workersBusyAtExit) StopProgramLogs();
  PostQuitMessage(0);
}

// The request worker may be inside an exchange with the web service, which ends early once the
// running flag is cleared; the pipeline's threads pause by waiting, so they leave at once, a
// question the user has not answered included. The converter instances hear of the end when the
// engine releases the channel.
bool CMorvaneWnd::StopWorkers() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + kWorkerExitBound;
  m_requestWorker.Stop();
  const bool engineStopped = m_engine.Stop(kWorkerExitBound);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  const bool requestsStopped = m_requestWorker.WaitFor(std::max(left, std::chrono::milliseconds::zero()));
  if (requestsStopped) UtilsCurl::CleanupHttpLibrary();
  return engineStopped && requestsStopped;
}
