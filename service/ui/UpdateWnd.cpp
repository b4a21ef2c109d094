#include "service/ui/UpdateWnd.h"

#include "service/ui/BackgroundDownload_win.h"
#include "dialogs/DialogHelpers.h"
#include "service/InstallerRules.h"
#include "service/InstallerSignature.h"
#include "service/ui/NetDownLoadWnd.h"
#include "platform/ProcessStart.h"
#include "platform/ProgramLog.h"
#include "toolkit/controls/Progress.h"
#include "platform/TextFormat.h"

namespace {

// Posted by the download thread with each new percentage.

// Only one offer is shown at a time, however many answers arrive meanwhile.
bool g_offerShown = false;

void DownloadInstaller(CBackgroundDownload& job) {
  if (job.Run() == UtilsCurl::CHttpClient::kDownloadComplete) job.Tell(WM_UPDATE_DONE, 0, 0);
}

}  // namespace

CUpdateWnd::CUpdateWnd(std::string packageUrl, std::string description, std::string installerPath,
                       const UtilsCurl::CHttpClient& client, bool* downloaded)
    : CSkinDialog("UIUpdateWnd", "update.xml", CaptionVariant::ButtonOptionText),
      m_packageUrl(std::move(packageUrl)),
      m_description(std::move(description)),
      m_installerPath(std::move(installerPath)),
      m_client(client),
      m_downloaded(downloaded) {}

void CUpdateWnd::InitWindow() { SetControlText("edit_updatetxt", m_description); }

void CUpdateWnd::Notify(UiNotification& msg) {
  if (IsClickOn(msg, "closebtn") || IsClickOn(msg, "btn_close")) CloseByUser();
  else if (IsClickOn(msg, "btn_update")) StartDownload();
}

LRESULT CUpdateWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, bool& handled) {
  handled = true;
  if (msg == WM_UPDATE_PROGRESS) {
    ShowProgress(static_cast<int>(wParam));
  } else if (msg == WM_UPDATE_DONE) {
    if (m_downloaded) *m_downloaded = true;
    Close(kDownloaded);
  } else if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
    CloseByUser();  // Alt+F4 is the close button too
  } else {
    handled = false;
  }
  return 0;
}

void CUpdateWnd::OnFinalMessage(HWND wnd) {
  // However the window went, its download must not outlive it unseen.
  if (m_download) m_download->Detach();
  CSkinDialog::OnFinalMessage(wnd);
}

void CUpdateWnd::StartDownload() {
  if (m_download) return;
  SetControlVisible("hl_tip", false);
  SetControlVisible("vl_update", true);
  m_download = std::make_shared<CBackgroundDownload>(m_pm, WM_UPDATE_PROGRESS, m_client,
                                                     m_packageUrl, m_installerPath);
  CBackgroundDownload::Start(m_download, DownloadInstaller);
}

void CUpdateWnd::ShowProgress(int percent) {
  auto* bar = Find<CProgress>("progress_update");
  CControl* text = Find("text_progress");
  if (!bar || !text) return;
  text->SetText(std::to_string(percent) + "%");
  bar->SetValue(percent);
}

void CUpdateWnd::CloseByUser() {
  if (m_download) m_download->Detach();
  Close(kClosed);
}

bool OfferUpdate(HWND mainWnd, const RemoteConfig& config, const UtilsCurl::CHttpClient& client,
                 const std::string& ownVersion) {
  if (g_offerShown || RuntimeInstallShown() || !UpdateOffered(ownVersion, config.m_strNewVersion))
    return false;
  const std::string folder = DownloadFolder();
  if (folder.empty()) return false;
  const std::string installer = UpdateInstallerPath(folder, RandomHex6());
  bool downloaded = false;
  g_offerShown = true;
  (new CUpdateWnd(config.m_strPackUrl, config.m_strUpdateDes, installer, client, &downloaded))
      ->ShowModalOver(mainWnd, "发现新版本");
  g_offerShown = false;
  if (!downloaded) return false;
  // The download came over plain HTTP: run it only when it is our own installer, signed with our
  // key, so that nobody on the way can have the program run something else.
  const InstallerCheck check = CheckUpdateInstaller(installer);
  if (check != InstallerCheck::kAccepted) {
    MainLog()->error("update installer refused ({}) and deleted: {}", InstallerCheckName(check), installer);
    DeleteFileA(installer.c_str());
    AskWithTip(mainWnd, "更新失败", "下载的安装程序未通过签名校验，已删除。请稍后重试。", "确定", false);
    return false;
  }
  ShellOpen(installer);
  return true;
}
