// A download for a window that shows its progress, on a detached thread of its own. The thread
// shares the job (its own copy of the client, the address and the path) for as long as it runs,
// so the window may go at any time: it detaches first, after which the job tells it nothing more
// and the transfer stops at its next piece. Nobody waits for the thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "service/HttpClient.h"

// The data folder's "temp" folder (no trailing backslash); empty when the profile is unknown.
std::string DownloadFolder();

class CBackgroundDownload : public UtilsCurl::IProgressCallback {
 public:
  // Each new percentage is posted to `wnd` as `progressMessage` (wParam the percentage), so the
  // window's controls are touched on its own thread only.
  CBackgroundDownload(HWND wnd, UINT progressMessage, const UtilsCurl::CHttpClient& client,
                      std::string url, std::string path);

  // Runs `work` on a new detached thread that holds `job` until `work` returns; false when no
  // thread could be made.
  static bool Start(std::shared_ptr<CBackgroundDownload> job,
                    std::function<void(CBackgroundDownload&)> work);
  // How many download threads are running in the process.
  static int LiveCount();

  // Removes the installers earlier downloads left in the download folder, makes sure the folder
  // exists and downloads into the job's path: the client's Download result, kDownloadFailed
  // when the window has gone already.
  int Run();
  // Sends the window a message and returns its answer once it has been handled, unless the
  // window has detached (0 then).
  LRESULT Tell(UINT msg, WPARAM wParam, LPARAM lParam);
  // The window is closing: nothing more reaches it and a running transfer stops.
  void Detach();
  const std::string& Path() const { return m_path; }

  bool OnProgress(int percent) override;

 private:
  std::atomic<HWND> m_wnd;
  const UINT m_progressMessage;
  UtilsCurl::CHttpClient m_client;
  const std::string m_url;
  const std::string m_path;
  int m_lastPercent = -1;  // the download thread's alone
};
