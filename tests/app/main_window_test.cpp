// The main window hosted in the test's process: what start-up leaves behind, the tray icon, the
// account refresh and every way out.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>

#include "service/ClientId.h"
#include "platform/FileSystem.h"
#include "tests/app/MainWindowHarness.h"
#include "dialogs/MessageBoxes.h"
#include "ProductVersion.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

UINT g_answer = 0;

// Answers the closing question once it is up, from inside its modal loop.
void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = FindWindowA("UIMsgWnd", nullptr);
  if (!box) return;
  KillTimer(nullptr, timer);
  PostMessageA(box, WM_CLOSE, g_answer, 0);
}

std::string g_historyTitle;

// Notes the history window's title once it is up and closes it.
void CALLBACK CloseHistory(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND history = FindWindowA("UIHistoryWnd", nullptr);
  if (!history) return;
  KillTimer(nullptr, timer);
  char title[64] = {};
  GetWindowTextA(history, title, sizeof title);
  g_historyTitle = title;
  PostMessageA(history, WM_CLOSE, 0, 0);
}

bool QuitPosted() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

std::string MonthFolder() {
  const std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%Y_%m", std::localtime(&now));
  return text;
}

}  // namespace

TEST_F(MainWindowTest, StartUpShowsVersionKeepsCommonSubfoldersAndWritesSettingsAndLog) {
  const std::string common = DataFolder() + "\\common";
  ASSERT_TRUE(CreateFolderTree(common + "\\kept"));
  ASSERT_TRUE(WriteFileBytes(common + "\\imgto1.hs", "old"));
  ASSERT_TRUE(WriteFileBytes(common + "\\kept\\inner.txt", "inner"));
  // The account refresh's first answer comes late, so the title bar is seen before it.
  ServiceStandIn service(ServiceStandIn::ConfiguredPort());
  HttpResponse late = ServiceStandIn::Json(R"({"resultCode":"201","resultMsg":"no"})");
  late.delayMs = 1500;
  service.Script("GetUserInfo", late);
  ASSERT_TRUE(Open());

  char title[64] = {};
  GetWindowTextA(hwnd(), title, sizeof title);
  EXPECT_STREQ(title, "LumvexPDF转换器");
  EXPECT_EQ(Find("version")->GetText(), std::string("V") + LUMVEX_VERSION_TEXT);
  EXPECT_FALSE(Find("UserLogin")->IsVisible());
  EXPECT_EQ(ReadFileBytes(common + "\\imgto1.hs"), "");
  EXPECT_TRUE(FolderExists(common + "\\kept"));
  EXPECT_EQ(ReadFileBytes(common + "\\kept\\inner.txt"), "inner");
  // A fresh profile shows the data folder as the first area's folder and stores it.
  EXPECT_EQ(Find("pdf_outpath")->GetText(), DataFolder());
  EXPECT_EQ(CMorvaneWndTestApi::Settings(wnd()).ReadString("SavePathPdf", ""), DataFolder());
  EXPECT_FALSE(Find("pdf_houtpath")->IsVisible());
  EXPECT_FALSE(ReadFileBytes(DataFolder() + "\\macro.lib").empty());
  EXPECT_EQ(pipeline().FreeSlots.Size(), 10u);
  // Nobody signed in: the answer brings the login button back.
  EXPECT_TRUE(PumpUntil([&] { return Find("UserLogin")->IsVisible(); }, 10000));
  EXPECT_FALSE(Find("UserAccount")->IsVisible());
  CloseNow();
  const std::string log = ReadFileBytes(DataFolder() + "\\log\\程序日志\\" + MonthFolder() + "\\Morvane.log");
  EXPECT_NE(log.find(std::string("started")), std::string::npos) << log;
  EXPECT_TRUE(FolderExists(DataFolder() + "\\log\\uilog"));
}

TEST_F(MainWindowTest, RuntimeKeyStartsThePageServiceOtherwiseArmsTheOffer) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "runtime present" : "runtime missing");
    RuntimeKey key(present);
    if (!key.ok()) GTEST_SKIP() << "the machine's own runtime key cannot be taken away";
    ConverterRecord record(m_profile);
    ASSERT_TRUE(Open());
    EXPECT_EQ(CMorvaneWndTestApi::RuntimeInstalled(wnd()), present);
    if (present) {
      // The service was asked for as the start finished, right after the first frame.
      EXPECT_TRUE(PumpUntil([&] { return !record.Starts().empty(); }, 5000));
      EXPECT_EQ(record.Starts(), std::vector<std::string>{"0 page_num"});
    } else {
      PumpFor(300);
      EXPECT_TRUE(record.Starts().empty());
    }
    EXPECT_EQ(RuntimeOfferArmed(), !present);
    CloseNow();
  }
}

// What the first frame does not show waits for it: the page-count service, the channel and the
// threads start right after the first paint, in their order.
TEST_F(MainWindowTest, StartFinishesRightAfterTheFirstFrame) {
  RuntimeKey key(true);
  ConverterRecord record(m_profile);
  ASSERT_TRUE(OpenShown());
  EXPECT_FALSE(CMorvaneWndTestApi::StartUpFinished(wnd()));
  EXPECT_EQ(pipeline().FreeSlots.Size(), 0u);
  EXPECT_EQ(Find("version")->GetText(), std::string("V") + LUMVEX_VERSION_TEXT);
  EXPECT_FALSE(Find("UserLogin")->IsVisible());
  // One message at a time, so that the paints done by the moment the start finishes are known.
  int paintsWhenFinished = -1;
  const DWORD end = GetTickCount() + 5000;
  while (paintsWhenFinished < 0 && static_cast<int>(end - GetTickCount()) > 0) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (CMorvaneWndTestApi::StartUpFinished(wnd()))
      paintsWhenFinished = CMorvaneWndTestApi::Manager(wnd()).PaintCount();
  }
  EXPECT_GE(paintsWhenFinished, 1);
  EXPECT_EQ(pipeline().FreeSlots.Size(), 10u);
  EXPECT_TRUE(PumpUntil([&] { return !record.Starts().empty(); }, 5000));
  EXPECT_EQ(record.Starts(), std::vector<std::string>{"0 page_num"});
}

TEST_F(MainWindowTest, TrayIconIsAddedAtStartAndRemovedByTheExitSequence) {
  ASSERT_TRUE(Open());
  const CTrayIcon& tray = CMorvaneWndTestApi::Tray(wnd());
  EXPECT_TRUE(tray.IsAdded());
  EXPECT_EQ(tray.Block().cbSize, sizeof(void*) == 4 ? 508u : 528u);
  EXPECT_EQ(tray.Block().hWnd, hwnd());
  EXPECT_EQ(tray.Block().uID, 101u);
  EXPECT_EQ(tray.Block().uCallbackMessage, 2024u);
  EXPECT_EQ(tray.Block().uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
  EXPECT_STREQ(tray.Block().szTip, "LumvexPDF转换器");

  // "退出" of the tray menu leaves at once, without a question.
  CMorvaneWndTestApi::Manager(wnd()).SendNotify(nullptr, "menu_exit");
  EXPECT_FALSE(tray.IsAdded());
  EXPECT_EQ(tray.Block().hIcon, nullptr);
  EXPECT_FALSE(pipeline().running);
  EXPECT_TRUE(QuitPosted());
  EXPECT_TRUE(IsOpen());
}

TEST_F(MainWindowTest, ClosingAsksAndLeavesOnlyWhenConfirmed) {
  ASSERT_TRUE(Open());
  const struct {
    UINT answer;
    bool leaves;
  } cases[] = {{CMessageBox::kCancelled, false}, {7, false}, {CMessageBox::kConfirmed, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    g_answer = c.answer;
    SetTimer(nullptr, 0, 50, AnswerQuestion);
    SendMessageA(hwnd(), WM_CLOSE, 1, 0);
    EXPECT_EQ(pipeline().running, !c.leaves);
    EXPECT_EQ(CMorvaneWndTestApi::Tray(wnd()).IsAdded(), !c.leaves);
    EXPECT_EQ(QuitPosted(), c.leaves);
    EXPECT_TRUE(IsOpen());
  }
  // Other close codes are ignored; 6 closes without asking.
  SendMessageA(hwnd(), WM_CLOSE, 5, 0);
  EXPECT_TRUE(IsOpen());
  SendMessageA(hwnd(), WM_CLOSE, CMorvaneWnd::kCloseWithoutAsking, 0);
  EXPECT_FALSE(IsOpen());
}

TEST_F(MainWindowTest, DestroyingTheWindowRunsTheExitSequence) {
  ASSERT_TRUE(Open());
  DestroyWindow(hwnd());
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(QuitPosted());
}

TEST_F(MainWindowTest, AccountRefreshQueuesUserInfoAndConfigAndRepeatsOnItsTimer) {
  ServiceStandIn service(ServiceStandIn::ConfiguredPort());
  ASSERT_TRUE(service.ok());
  service.Script("GetUserInfo", ServiceStandIn::Json(R"({"resultCode":"201","resultMsg":"no"})"));
  service.Script("GetConfig", ServiceStandIn::Json(R"({"resultCode":"200","resultData":{}})"));
  ASSERT_TRUE(Open());
  ASSERT_TRUE(PumpUntil([&] { return service.envelopes().size() >= 2; }, 10000));
  std::vector<RecordedEnvelope> sent = service.envelopes();
  EXPECT_EQ(sent[0].type, "GetUserInfo");
  EXPECT_EQ(sent[1].type, "GetConfig");
  EXPECT_EQ(sent[0].data.asString(), ClientId());
  EXPECT_TRUE(sent[0].signOk);

  // The timer runs the refresh again with its period.
  CMorvaneWndTestApi::SetRefreshPeriod(wnd(), 100);
  SendMessageA(hwnd(), WM_TIMER, 1006, 0);
  EXPECT_TRUE(PumpUntil([&] { return service.envelopes().size() >= 6; }, 10000));

  // Other windows hand their requests over by message.
  SendMessageA(hwnd(), WM_WEBREQUEST,
               reinterpret_cast<WPARAM>(MakeTextRequest("GetLogout", ClientId(), nullptr).release()), 0);
  EXPECT_TRUE(PumpUntil(
      [&] {
        for (const RecordedEnvelope& envelope : service.envelopes())
          if (envelope.type == "GetLogout") return true;
        return false;
      },
      10000));
  CloseNow();
}

TEST_F(MainWindowTest, HistoryButtonOpensTheHistoryModallyOverTheWindow) {
  ASSERT_TRUE(Open());
  SetTimer(nullptr, 0, 50, CloseHistory);
  Click("btn_history");  // returns once the window has closed
  EXPECT_EQ(g_historyTitle, "历史转换记录");
  EXPECT_EQ(FindWindowA("UIHistoryWnd", nullptr), nullptr);
  EXPECT_TRUE(IsOpen());
}
