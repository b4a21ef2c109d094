// The runtime prerequisite window: it downloads the converter's runtime installer with a progress
// bar, checks its signature (the runtime rule), runs it silently through a one-line batch file
// under a loading indicator, and closes with kInstallerRun, or with kFailed when the download,
// the check or the batch file failed. It has no close
// button: only its download thread ends it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "service/HttpClient.h"
#include "dialogs/SkinDialog.h"
#include "platform/WindowMessages.h"

class CBackgroundDownload;

// WM_PREREQ_STATE, sent by the download thread to the runtime window:
//   (0, 0)  the installation starts: a loading indicator "安装中" covers the window
//   (0, 1)  the installation has ended: the window closes with kInstallerRun
//   (n, _)  with n non-zero, the download, its check or the batch file failed: it closes with
//           kFailed
class CNetDownLoadWnd : public CSkinDialog {
 public:
  static constexpr UINT kInstallerRun = 6;
  static constexpr UINT kFailed = 7;

  CNetDownLoadWnd(std::string downloadUrl, std::string installerPath,
                  const UtilsCurl::CHttpClient& client);

 protected:
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnFinalMessage(HWND wnd) override;

 private:
  void OnState(WPARAM failed, LPARAM ended);
  void ShowProgress(int percent);

  const std::string m_downloadUrl;
  const std::string m_installerPath;
  const UtilsCurl::CHttpClient m_client;
  HWND m_loading = nullptr;
  std::shared_ptr<CBackgroundDownload> m_download;
};

// What timer 2046 of the main window does when the runtime is missing: the runtime window over
// `mainWnd` (modal), then the check `runtimeInstalled` again after the installer has run, or a
// toast saying what failed. Answers the new state of the runtime: when true, the caller starts
// the page-count service (WM_STARTPAGESERVER).
bool OfferRuntimeInstall(HWND mainWnd, const UtilsCurl::CHttpClient& client,
                         const std::function<bool()>& runtimeInstalled,
                         const std::string& downloadUrl);
// Whether the runtime window is up. Downloads stop through one process-wide switch, so no other
// download window opens meanwhile: closing it would stop the runtime's download too.
bool RuntimeInstallShown();
