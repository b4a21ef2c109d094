// The main window's part in the web service's exchanges, against the loopback service stand-in:
// the title bar's account row, logging out, the windows the title-bar buttons open, the update
// offer after a configuration answer and the runtime offer.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "service/ClientId.h"
#include "toolkit/controls/Control.h"
#include "tests/app/MainWindowHarness.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "platform/ProgramIdentity.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TrustedTestRoot_win.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

// Acts on the first window of a class once it shows, from inside the modal loop that shows it.
struct WindowWatch {
  std::string windowClass;
  std::function<void(HWND)> act;
  std::string title;  // the window's title, once it was seen
  UINT_PTR timer = 0;
};
WindowWatch g_watch;

void CALLBACK OnWatchTimer(HWND, UINT, UINT_PTR, DWORD) {
  const HWND wnd = FindWindowA(g_watch.windowClass.c_str(), nullptr);
  if (!wnd || !IsWindowVisible(wnd)) return;
  KillTimer(nullptr, g_watch.timer);
  char title[64] = {};
  GetWindowTextA(wnd, title, sizeof title);
  g_watch.title = title;
  g_watch.act(wnd);
}

void Watch(const char* windowClass, std::function<void(HWND)> act) {
  if (g_watch.timer) KillTimer(nullptr, g_watch.timer);
  g_watch = {windowClass, std::move(act), "", 0};
  g_watch.timer = SetTimer(nullptr, 0, 50, OnWatchTimer);
}

// Closes a message box with `answer` as its result (0 confirms).
std::function<void(HWND)> Answer(WPARAM answer) {
  return [answer](HWND box) { PostMessageA(box, WM_CLOSE, answer, 0); };
}

bool QuitPosted() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

bool ToastShows(const std::string& text) {
  for (const std::string& shown : ToastTexts())
    if (shown == text) return true;
  return false;
}

// The first visible top-level window of this process in the z-order, which lists the top first.
BOOL CALLBACK FindTopOwnWindow(HWND wnd, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(wnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}

HWND TopWindowOfProgram() {
  HWND found = nullptr;
  EnumWindows(FindTopOwnWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

class ServiceWiringTest : public MainWindowTest {
 protected:
  ServiceWiringTest() {
    // No update offer unless a test scripts a version.
    service.Script("GetConfig", ServiceStandIn::Json(R"({"resultCode":"200","resultData":{}})"));
  }
  ~ServiceWiringTest() override {
    if (g_watch.timer) KillTimer(nullptr, g_watch.timer);
    g_watch = {};
    CloseToasts();
    if (IsOpen()) CloseNow();
  }

  int Sent(const std::string& type) const {
    int count = 0;
    for (const RecordedEnvelope& envelope : service.envelopes()) count += envelope.type == type;
    return count;
  }

  ServiceStandIn service{ServiceStandIn::ConfiguredPort()};
};

TEST_F(ServiceWiringTest, SignedInAccountShowsInTheTitleBarUntilTheUserLogsOut) {
  ASSERT_TRUE(service.ok());
  service.Script("GetUserInfo", ServiceStandIn::Json(R"({"resultCode":"200","resultData":)"
                                                     R"({"loginstatus":1,"username":"13812345678","userid":7}})"));
  service.Script("GetLogout", ServiceStandIn::Json(R"({"resultCode":"200","resultMsg":"ok"})"));
  ASSERT_TRUE(Open());
  CControl* login = Find("UserLogin");
  CControl* account = Find("UserAccount");
  ASSERT_TRUE(login && account);
  ASSERT_TRUE(PumpUntil([&] { return account->IsVisible(); }, 10000));
  EXPECT_FALSE(login->IsVisible());
  EXPECT_EQ(account->GetText(), "138****5678");
  EXPECT_EQ(account->GetFixedWidth(), 105);
  Click("UserAccount");
  const HWND menu = FindWindowA("MenuWnd", nullptr);
  ASSERT_NE(menu, nullptr);
  DestroyWindow(menu);

  // The account menu's "btn_quit" asks first; cancelling sends nothing.
  Watch("UIMessageBoxTip", Answer(1));
  NotifyFrom(account, "btn_quit");
  EXPECT_EQ(g_watch.title, "温馨提示！");
  PumpFor(200);
  EXPECT_EQ(Sent("GetLogout"), 0);
  EXPECT_TRUE(account->IsVisible());

  // Confirmed: the window waits under "退出中" until the answer comes.
  Watch("UIMessageBoxTip", Answer(0));
  NotifyFrom(account, "btn_quit");
  EXPECT_FALSE(IsWindowEnabled(hwnd()));
  EXPECT_NE(FindWindowA("UILoadingWnd", nullptr), nullptr);
  ASSERT_TRUE(PumpUntil([] { return ToastShows("退出成功!"); }, 10000));
  EXPECT_TRUE(IsWindowEnabled(hwnd()));
  EXPECT_EQ(FindWindowA("UILoadingWnd", nullptr), nullptr);
  EXPECT_TRUE(login->IsVisible());
  EXPECT_FALSE(account->IsVisible());
  ASSERT_EQ(Sent("GetLogout"), 1);
  for (const RecordedEnvelope& envelope : service.envelopes()) {
    if (envelope.type == "GetLogout") {
      EXPECT_EQ(envelope.data.asString(), ClientId());
    }
  }
}

// The login window closes on success and hands the front back to the main window; the toast that
// says so must then lie above the main window, not beneath it, for as long as it is shown.
TEST_F(ServiceWiringTest, TheLoginToastIsTheTopWindowWhileItIsShown) {
  ASSERT_TRUE(service.ok());
  service.Script("PdfLogin", ServiceStandIn::Json(R"({"resultCode":"200","resultMsg":"ok"})"));
  ASSERT_TRUE(Open());
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
  Watch("UILoginWnd", [](HWND login) {
    ClickControl(login, "blogin_ph");
    ControlOf(login, "edit_phone")->SetText("13812345678");
    ControlOf(login, "edit_pwd")->SetText("secret");
    ClickControl(login, "btn_login");
  });
  service.Script("GetUserInfo", ServiceStandIn::Json(R"({"resultCode":"200","resultData":)"
                                                     R"({"loginstatus":1,"username":"13812345678","userid":7}})"));
  Click("UserLogin");  // returns once the login window has closed
  EXPECT_EQ(g_watch.title, "登录");
  EXPECT_EQ(FindWindowA("UILoginWnd", nullptr), nullptr);
  HWND toast = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (toast = FindWindowA("UIToastWnd", nullptr)) && IsWindowVisible(toast); }));
  EXPECT_EQ(ControlOf(toast, "content")->GetText(), "登录成功!");
  int looks = 0;
  while (IsWindow(toast)) {
    if (IsWindowVisible(toast)) {
      ASSERT_EQ(TopWindowOfProgram(), toast) << "after " << looks << " looks";
      ++looks;
    }
    PumpFor(20);
  }
  EXPECT_GT(looks, 20);  // it lived its 1.5 s
}

TEST_F(ServiceWiringTest, FailedLogoutKeepsTheAccountAndSaysWhy) {
  ASSERT_TRUE(service.ok());
  service.Script("GetUserInfo", ServiceStandIn::Json(R"({"resultCode":"200","resultData":)"
                                                     R"({"loginstatus":1,"username":"ann","userid":7}})"));
  service.Script("GetLogout", ServiceStandIn::Json(R"({"resultCode":"500","resultMsg":"busy"})"));
  ASSERT_TRUE(Open());
  CControl* account = Find("UserAccount");
  ASSERT_TRUE(PumpUntil([&] { return account->IsVisible(); }, 10000));
  EXPECT_EQ(account->GetText(), "ann");
  EXPECT_EQ(account->GetFixedWidth(), 39);  // 3 × 8.5 + 14
  Watch("UIMessageBoxTip", Answer(0));
  NotifyFrom(account, "btn_quit");
  ASSERT_TRUE(PumpUntil([] { return ToastShows("busy"); }, 10000));
  EXPECT_TRUE(IsWindowEnabled(hwnd()));
  EXPECT_TRUE(account->IsVisible());
  EXPECT_FALSE(Find("UserLogin")->IsVisible());
}

TEST_F(ServiceWiringTest, TitleBarButtonsOpenTheLoginAndCustomerServiceWindows) {
  ASSERT_TRUE(service.ok());
  service.Script("GetConfig", ServiceStandIn::Json(R"({"resultCode":"200","resultData":)"
                                                   R"({"sys_service":"http://127.0.0.1:9/help"}})"));
  ASSERT_TRUE(Open());
  Watch("UILoginWnd", Answer(0));
  Click("UserLogin");  // returns once the window has closed
  EXPECT_EQ(g_watch.title, "登录");

  ASSERT_TRUE(PumpUntil([&] { return !CMorvaneWndTestApi::Config(wnd()).m_strServiceUrl.empty(); }, 10000));
  Watch("UICstmrSerWnd", Answer(0));
  Click("btnQQline");
  EXPECT_EQ(g_watch.title, "客服");
  EXPECT_TRUE(IsOpen());
}

TEST_F(ServiceWiringTest, ConfigAnswerWithAnotherVersionOffersTheUpdate) {
  ASSERT_TRUE(service.ok());
  service.Script("GetConfig", ServiceStandIn::Json(R"({"resultCode":"200","resultData":{"sys_updateinfo":)"
                                                   R"({"version":"99.1.0","packurl":"http://127.0.0.1:9/p.exe",)"
                                                   R"("updatedes":"new"}}})"));
  HWND offerOwner = nullptr;
  Watch("UIUpdateWnd", [&](HWND offer) {
    offerOwner = GetWindow(offer, GW_OWNER);
    PostMessageA(offer, WM_CLOSE, 0, 0);
  });
  ASSERT_TRUE(Open());
  ASSERT_TRUE(PumpUntil([&] { return offerOwner != nullptr; }, 10000));
  EXPECT_EQ(offerOwner, hwnd());
  // Closing the offer keeps the program.
  PumpFor(300);
  EXPECT_EQ(FindWindowA("UIUpdateWnd", nullptr), nullptr);
  EXPECT_TRUE(IsOpen());
  EXPECT_FALSE(QuitPosted());
}

TEST_F(ServiceWiringTest, RuntimeOfferWhoseDownloadFailsSaysSoAndLeavesTheConverterOff) {
  ASSERT_TRUE(service.ok());  // it has no installer to give
  RuntimeKey key(false);
  if (!key.ok()) GTEST_SKIP() << "the machine's own runtime key cannot be taken away";
  ConverterRecord record(m_profile);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(RuntimeOfferArmed());
  SendMessageA(hwnd(), WM_TIMER, CMorvaneWnd::kRuntimeOfferTimer, 0);  // returns once it is over
  EXPECT_TRUE(PumpUntil([] { return ToastShows("系统组件下载失败,请检查网络!"); }, 5000));
  EXPECT_FALSE(CMorvaneWndTestApi::RuntimeInstalled(wnd()));
  EXPECT_EQ(FindWindowA("UINetDownLoadWnd", nullptr), nullptr);
  EXPECT_TRUE(record.Starts().empty());
}

TEST_F(ServiceWiringTest, RuntimeOfferThatInstallsTheRuntimeStartsTheConverter) {
  ASSERT_TRUE(service.ok());
  RuntimeKey key(false);
  if (!key.ok()) GTEST_SKIP() << "the machine's own runtime key cannot be taken away";
  // The installer stand-in registers the runtime as it runs; it is signed as the runtime's maker,
  // under a throwaway root trusted for the test.
  TrustedTestRoot root(ExeFolder() + "..\\runtime-test-root.pem");
  ASSERT_TRUE(root.ok());
  const std::string installer = ReadFileBytes(ExeFolder() + "..\\installer_standin_runtime.exe");
  ASSERT_FALSE(installer.empty());
  service.Serve("/dotNetFx40_Full_x86_x64.exe", installer);
  SetEnvironmentVariableA("LUMVEX_STANDIN_RUNTIME", "1");
  ConverterRecord record(m_profile);
  ASSERT_TRUE(Open());
  SendMessageA(hwnd(), WM_TIMER, CMorvaneWnd::kRuntimeOfferTimer, 0);
  SetEnvironmentVariableA("LUMVEX_STANDIN_RUNTIME", nullptr);
  EXPECT_TRUE(CMorvaneWndTestApi::RuntimeInstalled(wnd()));
  EXPECT_TRUE(ToastTexts().empty());
  EXPECT_TRUE(PumpUntil([&] { return !record.Starts().empty(); }, 5000));
  EXPECT_EQ(record.Starts(), std::vector<std::string>{"0 page_num"});
}

}  // namespace
