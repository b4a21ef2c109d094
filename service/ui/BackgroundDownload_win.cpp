/*
 * Runs one download on a detached thread of its own and passes its progress to a window as posted
 * tasks. Start counts the live threads. Run prepares the download folder, then calls the job's
 * client. Detach takes the same lock as Tell and Detached, cutting the window off, and clears the
 * process-wide download switch.
 */
#include "service/ui/BackgroundDownload_win.h"

#include <system_error>
#include <thread>

#include "storage/DataFolder.h"
#include "platform/FileSystem.h"
#include "toolkit/windows/PaintManager.h"

namespace {

// Raised before the thread exists and lowered when its work returns or no thread could be made, so
// a started thread is always counted.
std::atomic<int> g_liveDownloads{0};

}  // namespace

std::string DownloadFolder() {
  const std::string data = GetUserDataDir(true);
  return data.empty() ? std::string() : data + "temp";
}

CBackgroundDownload::CBackgroundDownload(CPaintManager& manager, UINT progressMessage,
                                         const UtilsCurl::CHttpClient& client, std::string url,
                                         std::string path)
    : m_manager(&manager),
      m_progressMessage(progressMessage),
      m_client(client),
      m_url(std::move(url)),
      m_path(std::move(path)) {
  // The client is this job's own copy, so hooking its progress to the job leaves the caller's
  // client untouched.
  m_client.m_pProgress = this;
}

bool CBackgroundDownload::Start(std::shared_ptr<CBackgroundDownload> job,
                                std::function<void(CBackgroundDownload&)> work) {
  ++g_liveDownloads;
  try {
    // The lambda's copy of `job` keeps the job alive until `work` returns, whatever the window
    // does meanwhile.
    std::thread([job, work] {
      work(*job);
      --g_liveDownloads;
    }).detach();
    return true;
  } catch (const std::system_error&) {
    --g_liveDownloads;
    return false;
  }
}

int CBackgroundDownload::LiveCount() { return g_liveDownloads.load(); }

int CBackgroundDownload::Run() {
  const std::string folder = DownloadFolder();
  // A window that detached before the thread got here gets kDownloadFailed without the folder
  // being touched.
  if (folder.empty() || Detached()) return UtilsCurl::CHttpClient::kDownloadFailed;
  // Installers of earlier offers, complete or cut off, go before the next one comes.
  DeleteFilesInFolder(false, folder, "exe");
  if (!FolderExists(folder)) CreateFolderTree(folder);
  return m_client.Download(m_url, m_path);
}

void CBackgroundDownload::Tell(UINT msg, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (!m_manager) return;
  const HWND wnd = m_manager->GetPaintWindow();
  // The handle is read under the lock. SendMessageA runs only when the posted task runs on the
  // window's thread.
  m_manager->PostTask([wnd, msg, wParam, lParam] { SendMessageA(wnd, msg, wParam, lParam); });
}

void CBackgroundDownload::Detach() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_manager = nullptr;
  }
  // The switch is process-wide, so any transfer in the process stops, not only this job's.
  UtilsCurl::g_bAllowDownload = false;
}

bool CBackgroundDownload::Detached() {
  std::lock_guard<std::mutex> hold(m_lock);
  return !m_manager;
}

bool CBackgroundDownload::OnProgress(int percent) {
  if (Detached()) {
    // A transfer that began after the window left has set the switch again.
    UtilsCurl::g_bAllowDownload = false;
    return true;
  }
  // Only changes are told: percentages 42, 42, 43 send 42 and 43.
  if (percent != m_lastPercent) Tell(m_progressMessage, percent, 0);
  m_lastPercent = percent;
  return true;
}
