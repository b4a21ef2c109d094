// The account refresh, what the web service's answers change in the main window, and logging out
// from the account menu.
#include "app/MorvaneWnd.h"

#include "service/AccountDisplay.h"
#include "service/AccountRefresh.h"
#include "service/ClientId.h"
#include "toolkit/controls/Control.h"
#include "dialogs/DialogHelpers.h"
#include "service/ServiceAnswer.h"

void CMorvaneWnd::RefreshAccount() {
  ::KillTimer(m_hWnd, kAccountRefreshTimer);
  m_clientId = ClientId();
  QueueAccountRefresh(m_requests, m_clientId, m_hWnd);
  ::SetTimer(m_hWnd, kAccountRefreshTimer, m_accountRefreshPeriodMs, nullptr);
}

// UI thread, handed over by the request worker before the requesting window hears the outcome:
// the records take the answer, and the title bar's account row shows what they hold now.
void CMorvaneWnd::OnAnswerEffects(const AnswerEffects& effects) {
  ApplyAnswerEffects(effects, m_account, m_config);
  CControl* login = m_pm.FindControl("UserLogin");
  CControl* account = m_pm.FindControl("UserAccount");
  if (!login || !account) return;
  TitleBarView now;
  now.loginVisible = login->IsVisible();
  now.accountVisible = account->IsVisible();
  const TitleBarView next = TitleBarAfter(now, effects);
  login->SetVisible(next.loginVisible);
  account->SetVisible(next.accountVisible);
  if (effects.signedIn) {
    account->SetText(next.account.text);
    account->SetFixedWidth(next.account.width);
  }
}

void CMorvaneWnd::OnWebResult(const ServiceRequest& request, int code) {
  if (request.type == "GetLogout") {
    ::EnableWindow(m_hWnd, TRUE);
    CloseLoading(request.loadingWnd);
    ShowToast(m_hWnd, LogoutToastText(code, request.message));
  } else if (request.type == "GetConfig") {
    PostMessage(WM_CHECKUPDATE, 0, 0);
  }
}

void CMorvaneWnd::OpenAccountMenu(CControl* button) {
  if (button) ShowAccountMenu(*button, m_account.m_strUserName);
}

// The answer of "GetLogout" closes the indicator, gives the window back and says how it went.
void CMorvaneWnd::LogOut() {
  if (AskWithTip(m_hWnd, "温馨提示！", "是否退出登录?", "退出") != 0) return;
  const HWND loading = ShowLoading(m_hWnd, "退出中");
  m_clientId = ClientId();
  auto request = MakeTextRequest("GetLogout", m_clientId, m_hWnd, loading);
  SendMessage(WM_WEBREQUEST, reinterpret_cast<WPARAM>(request.release()), 0);
}
