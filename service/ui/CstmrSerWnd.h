// The customer-service window: the service's customer-service page in a browser, with a back
// button whenever the page shown is not the start page. Links that want a new window open in
// this one.
#pragma once

#include <string>

#include "dialogs/SkinDialog.h"
#include "toolkit/browser/WebBrowser.h"

class CCstmrSerWnd : public CSkinDialog, public CWebBrowserEventHandler {
 public:
  static constexpr UINT kLoadTimer = 1001;
  static constexpr UINT kLoadDelayMs = 500;

  // The start page loads `loadDelayMs` after the window is made, so the window shows at once.
  explicit CCstmrSerWnd(std::string startAddress, UINT loadDelayMs = kLoadDelayMs);

  void DocumentComplete(CWebBrowser* browser, const std::string& url) override;
  void NewWindow(CWebBrowser* browser, const std::string& url, bool& cancel) override;

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

  // The browser's part. Tests stand in here for an HTML engine where the machine has none.
  virtual void Navigate(const std::string& url);
  virtual void GoBack();

 private:
  const std::string m_startAddress;
  const UINT m_loadDelayMs;
  CWebBrowser* m_web = nullptr;
};

// The customer-service button of the main window ("btnQQline"): opens the window over `owner`
// (modal) when the service has named a customer-service page; false when it has not.
bool OpenCustomerService(HWND owner, const std::string& address);
