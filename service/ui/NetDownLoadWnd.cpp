/*
 * Downloads the runtime installer on a background thread, checks it, runs it silently through a
 * batch file and tells a modal window each step. DownloadAndInstall speaks only through job.Tell.
 * HandleCustomMessage dispatches the progress and state messages and holds back other closes.
 * OnFinalMessage detaches the job so a thread still running tells nothing more.
 * OfferRuntimeInstall marks the window as shown while it is modal and turns its close code into
 * the caller's answer.
 */
#include "service/ui/NetDownLoadWnd.h"

#include <cstdio>

#include "service/ui/BackgroundDownload_win.h"
#include "dialogs/DialogHelpers.h"
#include "service/InstallerRules.h"
#include "service/RuntimeInstallerCheck_win.h"
#include "platform/ProcessStart.h"
#include "platform/ProgramLog.h"
#include "toolkit/controls/Progress.h"

namespace {

// Posted by the download thread with each new percentage.

bool g_runtimeWindowShown = false;

const char kDownloadingText[] = "正在下载，请稍等...";
const char kInstallingText[] = "正在安装，请稍等...";

bool WriteBatchFile(const std::string& path, const std::string& command) {
  FILE* file = std::fopen(path.c_str(), "w+");
  if (!file) return false;
  const bool written = std::fwrite(command.data(), 1, command.size(), file) == command.size();
  // The file is closed even when the write fell short; success needs both the full write and a
  // clean close.
  return std::fclose(file) == 0 && written;
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // True only for an existing path that is not a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The download came over plain HTTP and is about to run with the user's elevation: anything but
// the runtime maker's own signed installer is deleted unrun.
bool RuntimeInstallerTrusted(const std::string& path) {
  const InstallerCheck check = CheckRuntimeInstaller(path);
  if (check == InstallerCheck::kAccepted) return true;
  MainLog()->error("runtime installer refused ({}) and deleted: {}", InstallerCheckName(check), path);
  // Deleted so the refused file cannot be run later from the download folder.
  DeleteFileA(path.c_str());
  return false;
}

// The download thread: installer, its check, batch file, the silent install, and the window told
// each step.
void DownloadAndInstall(CBackgroundDownload& job) {
  // A failed download and a refused installer both send (1, 0), which closes the window with
  // kFailed.
  if (job.Run() != UtilsCurl::CHttpClient::kDownloadComplete || !RuntimeInstallerTrusted(job.Path())) {
    job.Tell(WM_PREREQ_STATE, 1, 0);
    return;
  }
  const std::string batch = RuntimeBatchPath(DownloadFolder());
  if (!WriteBatchFile(batch, RuntimeInstallCommand(job.Path()))) {
    job.Tell(WM_PREREQ_STATE, 1, 0);
    return;
  }
  // Sent before the install, so the window puts up its loading indicator for its length.
  job.Tell(WM_PREREQ_STATE, 0, 0);
  // The installer's own exit status says nothing reliable; the caller checks the runtime again.
  RunProcess(batch, std::string(), true);
  // The attribute check keeps DeleteFileA from meeting a missing path or a folder of that name.
  if (IsFile(batch)) DeleteFileA(batch.c_str());
  // Sent whatever the installer did; the window closes with kInstallerRun and the caller checks
  // the runtime.
  job.Tell(WM_PREREQ_STATE, 0, 1);
}

}  // namespace

CNetDownLoadWnd::CNetDownLoadWnd(std::string downloadUrl, std::string installerPath,
                                 const UtilsCurl::CHttpClient& client)
    : CSkinDialog("UINetDownLoadWnd", "netdownload.xml", CaptionVariant::ButtonOptionText),
      m_downloadUrl(std::move(downloadUrl)),
      m_installerPath(std::move(installerPath)),
      m_client(client) {}

void CNetDownLoadWnd::InitWindow() {
  SetControlText("label_tip", kDownloadingText);
  m_loading = nullptr;
  m_download = std::make_shared<CBackgroundDownload>(m_pm, WM_PREREQ_PROGRESS, m_client,
                                                     m_downloadUrl, m_installerPath);
  // With no thread the window closes at once with kFailed, since no state message will ever come.
  if (!CBackgroundDownload::Start(m_download, DownloadAndInstall)) Close(kFailed);
}

LRESULT CNetDownLoadWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam,
                                             bool& handled) {
  // Starts as handled, so a WM_CLOSE whose wParam is neither kInstallerRun nor kFailed falls into
  // the empty branch and is swallowed.
  handled = true;
  if (msg == WM_PREREQ_PROGRESS) {
    ShowProgress(static_cast<int>(wParam));
  } else if (msg == WM_PREREQ_STATE) {
    OnState(wParam, lParam);
  } else if (msg == WM_CLOSE && wParam != kInstallerRun && wParam != kFailed) {
    // Alt+F4 and the like: the window ends only when its work has.
  } else {
    handled = false;
  }
  return 0;
}

void CNetDownLoadWnd::OnFinalMessage(HWND wnd) {
  // Detached before the window goes, so later Tell calls find no manager and the running transfer
  // stops.
  if (m_download) m_download->Detach();
  CSkinDialog::OnFinalMessage(wnd);
}

void CNetDownLoadWnd::OnState(WPARAM failed, LPARAM ended) {
  // Any non-zero wParam closes with kFailed, whatever lParam holds.
  if (failed) {
    Close(kFailed);
  } else if (!ended) {
    // An earlier indicator is closed first, so a repeated (0, 0) leaves only one.
    CloseLoading(m_loading);
    m_loading = ShowLoading(m_hWnd, "安装中");
  } else {
    CloseLoading(m_loading);
    m_loading = nullptr;
    // The window is enabled again after its indicator closes and before it closes itself.
    EnableWindow(m_hWnd, TRUE);
    Close(kInstallerRun);
  }
}

void CNetDownLoadWnd::ShowProgress(int percent) {
  auto* bar = Find<CProgress>("progress_download");
  CControl* text = Find("text_progress");
  // Without either control nothing is shown for this percentage.
  if (!bar || !text) return;
  text->SetText(std::to_string(percent) + "%");
  bar->SetValue(percent);
  // Only 0 and 100 change the tip; any other percentage leaves it as it is.
  if (percent == 0) SetControlText("label_tip", kDownloadingText);
  else if (percent == 100) SetControlText("label_tip", kInstallingText);
}

bool OfferRuntimeInstall(HWND mainWnd, const UtilsCurl::CHttpClient& client,
                         const std::function<bool()>& runtimeInstalled,
                         const std::string& downloadUrl) {
  const std::string folder = DownloadFolder();
  // Without a data folder the path stays empty; the thread's Run then fails, because
  // DownloadFolder is empty too.
  const std::string installer = folder.empty() ? std::string() : RuntimeInstallerPath(folder);
  // Set only for the length of the modal call, so RuntimeInstallShown is true just while the
  // window is up.
  g_runtimeWindowShown = true;
  const UINT result = (new CNetDownLoadWnd(downloadUrl, installer, client))
                          ->ShowModalOver(mainWnd, "windows组件下载");
  g_runtimeWindowShown = false;
  if (result == CNetDownLoadWnd::kInstallerRun) {
    // kInstallerRun alone proves nothing: the runtime check decides, and a failed check shows a
    // toast and returns false.
    if (runtimeInstalled()) return true;
    ShowToast(mainWnd, "系统组件安装失败,请重启软件!");
  } else if (result == CNetDownLoadWnd::kFailed) {
    ShowToast(mainWnd, "系统组件下载失败,请检查网络!");
  }
  return false;
}

bool RuntimeInstallShown() { return g_runtimeWindowShown; }
