// The login window: the user signs in with a phone number and password, or on the WeChat or QQ
// sign-in page shown in its browser. Every way ends with "GetUserInfo"; once that succeeds the
// main window's title bar shows the user and this window closes. The window itself never talks
// to the network: its requests go to its owner (WM_WEBREQUEST) and come back as WM_WEBRESULT.
#pragma once

#include <memory>
#include <string>

#include "dialogs/SkinDialog.h"
#include "toolkit/browser/WebBrowser.h"

struct ServiceRequest;
class CTabLayout;

class CLoginWnd : public CSkinDialog, public CWebBrowserEventHandler {
 public:
  // The pages of "logintab".
  enum Page : int { kChoicePage = 0, kWebPage = 1, kAccountPage = 2 };

  CLoginWnd();

  // Browser events: finished top-level pages, and the host flags of a flat page.
  void DocumentComplete(CWebBrowser* browser, const std::string& url) override;
  void GetHostInfo(CWebBrowser* browser, DWORD& flags, DWORD& doubleClick) override;

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

  // The browser's part. Tests stand in here for an HTML engine where the machine has none.
  virtual void Navigate(const std::string& url);
  virtual void SetZoom(int percent);
  virtual std::string PageText();

 private:
  void OnClick(const std::string& name);
  void ShowPage(int page, bool showBack);
  void StartProviderLogin(const char* providerName, const char* requestType);
  void StartAccountLogin();
  void Confirm();
  void OnResult(const ServiceRequest& request, int code);
  void Send(std::unique_ptr<ServiceRequest> request);
  void Toast(const std::string& text);

  const std::string m_clientId;
  CTabLayout* m_tabs = nullptr;
  CWebBrowser* m_web = nullptr;
};

// Opens the login window over `owner` (modal), which takes its requests: the owner queues every
// ServiceRequest it is sent with WM_WEBREQUEST and answers it with WM_WEBRESULT.
void ShowLoginWindow(HWND owner);
