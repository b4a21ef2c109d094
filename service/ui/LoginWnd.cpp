#include "service/ui/LoginWnd.h"

#include <mshtmhst.h>

#include <memory>

#include "service/ClientId.h"
#include "dialogs/DialogHelpers.h"
#include "dialogs/LoadingWnd.h"
#include "service/LoginRules.h"
#include "platform/WindowMessages.h"
#include "ServiceConfig.h"
#include "service/ServiceRequest.h"
#include "toolkit/controls/TabLayout.h"

namespace {

const char kLoggingInText[] = "登录中";
// Handed to the owner by address in a posted message: it must outlive this window.
const char kSignedInToast[] = "登录成功!";

bool Is(const std::string& name, const char* a, const char* b) { return name == a || name == b; }

}  // namespace

CLoginWnd::CLoginWnd()
    : CSkinDialog("UILoginWnd", "login.xml", CaptionVariant::ButtonOptionText),
      m_clientId(ClientId()) {}

void CLoginWnd::InitWindow() {
  m_tabs = Find<CTabLayout>("logintab");
  m_web = Find<CWebBrowser>("web_login");
  if (m_web) m_web->SetEventHandler(this);
}

void CLoginWnd::Notify(UiNotification& msg) {
  if (msg.type == "click" && msg.sender) OnClick(msg.sender->GetName());
}

void CLoginWnd::OnClick(const std::string& name) {
  if (name == "closebtn") {
    Close(1);
  } else if (Is(name, "blogin_wx", "tlogin_wx")) {
    StartProviderLogin("微信登录", "GetWXLogin");
  } else if (Is(name, "blogin_qq", "tlogin_qq")) {
    StartProviderLogin("QQ登录", "GetQQLogin");
  } else if (Is(name, "blogin_ph", "tlogin_ph")) {
    ShowPage(kAccountPage, true);
  } else if (name == "backpage") {
    ShowPage(kChoicePage, false);
  } else if (name == "btn_login") {
    StartAccountLogin();
  }
}

void CLoginWnd::ShowPage(int page, bool showBack) {
  SetControlVisible("caption", !showBack);
  SetControlVisible("backpage", showBack);
  if (m_tabs) m_tabs->SelectItem(page);
}

void CLoginWnd::StartProviderLogin(const char* providerName, const char* requestType) {
  Navigate("about:blank");
  if (m_web) m_web->SetVisible(true);
  ShowPage(kWebPage, true);
  SetControlText("tlogin_name", providerName);
  // The answer brings the provider's sign-in page; nothing covers the window meanwhile.
  Send(MakeTextRequest(requestType, m_clientId, m_hWnd));
}

void CLoginWnd::StartAccountLogin() {
  CControl* phone = Find("edit_phone");
  CControl* password = Find("edit_pwd");
  const std::string phoneText = phone ? phone->GetText() : std::string();
  if (phoneText.empty()) {
    Toast("请输入手机号码!");
    return;
  }
  Navigate("about:blank");
  const HWND loading = ShowLoading(m_hWnd, kLoggingInText);
  Send(MakeAccountLoginRequest(phoneText, password ? password->GetText() : std::string(),
                               m_clientId, m_hWnd, loading));
}

// Every way of signing in ends by asking the service who is signed in now.
void CLoginWnd::Confirm() {
  const HWND loading = ShowLoading(m_hWnd, kLoggingInText);
  Send(MakeTextRequest("GetUserInfo", m_clientId, m_hWnd, loading));
}

void CLoginWnd::Send(std::unique_ptr<ServiceRequest> request) {
  const HWND owner = GetWindow(m_hWnd, GW_OWNER);
  // The owner takes the request over; without one it goes nowhere.
  if (owner) ::SendMessageA(owner, WM_WEBREQUEST, reinterpret_cast<WPARAM>(request.release()), 0);
}

void CLoginWnd::Toast(const std::string& text) { ShowToast(m_hWnd, text); }

LRESULT CLoginWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = msg == WM_WEBRESULT;
  if (handled && wParam) OnResult(*reinterpret_cast<const ServiceRequest*>(wParam), static_cast<int>(lParam));
  return 0;
}

void CLoginWnd::OnResult(const ServiceRequest& request, int code) {
  const std::string& type = request.type;
  if (type == "PdfLogin" || type == "GetUserInfo") {
    // The indicator goes first, whatever the answer.
    CloseLoading(request.loadingWnd);
    EnableWindow(m_hWnd, TRUE);
  }
  if (type == "PdfLogin") {
    if (code == 200) Confirm();
    else Toast(request.message);
  } else if (type == "GetWXLogin" || type == "GetQQLogin") {
    if (code == 200) {
      SetZoom(SignInPageZoom(request.result));
      Navigate(request.result);
    } else if (code == 201) {
      Confirm();  // already signed in on this computer: no sign-in page needed
    } else {
      Toast(request.message);
    }
  } else if (type == "GetUserInfo") {
    if (code == 200) {
      // The owner shows the toast once this modal window has gone and the owner is active again,
      // so that the owner, coming back to the front, does not cover it. Both are posted, the
      // close first.
      Close(1);
      if (const HWND owner = GetWindow(m_hWnd, GW_OWNER))
        ::PostMessageA(owner, WM_SHOWTOAST, 0, reinterpret_cast<LPARAM>(kSignedInToast));
    } else {
      Toast(request.message);
    }
  }
}

void CLoginWnd::DocumentComplete(CWebBrowser*, const std::string& url) {
  if (m_web) m_web->SetVisible(true);
  if (!IsSignInCallback(url, g_strServiceUrl)) return;
  ShowPage(kChoicePage, false);
  const CallbackPage page = ReadCallbackPage(PageText());
  if (!page.readable) return;
  if (page.succeeded) Confirm();
  else ShowToast(GetWindow(m_hWnd, GW_OWNER), page.message);
}

void CLoginWnd::GetHostInfo(CWebBrowser*, DWORD& flags, DWORD& doubleClick) {
  flags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
  doubleClick = DOCHOSTUIDBLCLK_DEFAULT;
}

void CLoginWnd::Navigate(const std::string& url) {
  if (m_web) m_web->Navigate(url);
}

void CLoginWnd::SetZoom(int percent) {
  if (m_web) m_web->SetZoom(percent);
}

std::string CLoginWnd::PageText() { return m_web ? m_web->GetBodyInnerText() : std::string(); }

void ShowLoginWindow(HWND owner) { (new CLoginWnd)->ShowModalOver(owner, "登录"); }
