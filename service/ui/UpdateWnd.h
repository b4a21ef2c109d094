// The update offer: what the new version brings, and on "立即更新" the download of its installer
// with a progress bar. The window closes with kDownloaded once the installer is complete, and
// with kClosed when the user closes it (a running download stops then).
#pragma once

#include <memory>
#include <string>

#include "service/AccountState.h"
#include "service/HttpClient.h"
#include "dialogs/SkinDialog.h"
#include "platform/WindowMessages.h"

class CBackgroundDownload;

class CUpdateWnd : public CSkinDialog {
 public:
  static constexpr UINT kClosed = 0;
  static constexpr UINT kDownloaded = 1;

  // `downloaded` is set once the installer is complete; the window's result alone cannot tell,
  // as a window taken down by the system ends with kClosedResult too.
  CUpdateWnd(std::string packageUrl, std::string description, std::string installerPath,
             const UtilsCurl::CHttpClient& client, bool* downloaded);

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnFinalMessage(HWND wnd) override;

 private:
  void StartDownload();
  void ShowProgress(int percent);
  void CloseByUser();

  const std::string m_packageUrl;
  const std::string m_description;
  const std::string m_installerPath;
  const UtilsCurl::CHttpClient m_client;
  bool* const m_downloaded;
  std::shared_ptr<CBackgroundDownload> m_download;
};

// The update check on every answer to "GetConfig", whatever its code: when `ownVersion` and the
// offered version are both known and differ, offers the update over `mainWnd` (modal, one offer
// at a time, none while the runtime window is up). A downloaded installer that is not signed by
// the certificate built into the program is deleted, the user told and nothing run. True when the
// installer has been downloaded, found ours and started: the caller then leaves through its exit
// sequence.
bool OfferUpdate(HWND mainWnd, const RemoteConfig& config, const UtilsCurl::CHttpClient& client,
                 const std::string& ownVersion);
