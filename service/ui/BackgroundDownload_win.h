// A download for a window that shows its progress, on a detached thread of its own. The thread
// shares the job (its own copy of the client, the address and the path) for as long as it runs,
// so the window may go at any time: it detaches first, after which the job tells it nothing more
// and the transfer stops at its next piece. Nobody waits for the thread. What the thread tells
// the window reaches it as a message on the window's own thread, handed over through the
// window's posted tasks.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "service/HttpClient.h"

class CPaintManager;

// The data folder's "temp" folder (no trailing backslash); empty when the profile is unknown.
std::string DownloadFolder();

class CBackgroundDownload : public UtilsCurl::IProgressCallback {
 public:
  // Each new percentage reaches the window of `manager` as `progressMessage` (wParam the
  // percentage), so the window's controls are touched on its own thread only.
  CBackgroundDownload(CPaintManager& manager, UINT progressMessage, const UtilsCurl::CHttpClient& client,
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
  // Hands the window a message, to be handled on its thread after what was handed before;
  // nothing once the window has detached.
  void Tell(UINT msg, WPARAM wParam, LPARAM lParam);
  // The window is closing: nothing more reaches it and a running transfer stops.
  void Detach();
  const std::string& Path() const { return m_path; }

  bool OnProgress(int percent) override;

 private:
  bool Detached();

  // Cleared by Detach; the lock keeps a hand-over from meeting a window on its way out.
  std::mutex m_lock;
  CPaintManager* m_manager;
  const UINT m_progressMessage;
  UtilsCurl::CHttpClient m_client;
  const std::string m_url;
  const std::string m_path;
  int m_lastPercent = -1;  // the download thread's alone
};
