// The customer-service window. This machine's browser control has no HTML engine, so a window of
// the test records where the page is sent, and the test reports the pages an engine would load.
#include <gtest/gtest.h>

#include "service/ui/CstmrSerWnd.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

const char kStart[] = "http://kf.example.com/chat?id=1";

class CEngineLessCstmrSerWnd : public CCstmrSerWnd {
 public:
  CEngineLessCstmrSerWnd(std::vector<std::string>& record, UINT delayMs)
      : CCstmrSerWnd(kStart, delayMs), m_record(record) {}

 protected:
  void Navigate(const std::string& url) override { m_record.push_back(url); }
  void GoBack() override { m_record.push_back("back"); }

 private:
  std::vector<std::string>& m_record;
};

class CustomerServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramSkin();
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
  }
  COwnerWindow owner;
};

TEST_F(CustomerServiceTest, TheBackButtonShowsExactlyAwayFromTheStartPage) {
  std::vector<std::string> record;
  // A long delay: the start page loads only when the timer says so.
  auto* window = new CEngineLessCstmrSerWnd(record, 60000);
  ASSERT_TRUE(window->CreateOver(owner.GetHWND(), "客服"));
  const HWND wnd = window->GetHWND();
  EXPECT_TRUE(record.empty());
  SendMessageA(wnd, WM_TIMER, CCstmrSerWnd::kLoadTimer, 0);
  EXPECT_EQ(record, std::vector<std::string>{kStart});

  struct Case {
    std::string page;
    bool back;
  } cases[] = {
      {kStart, false},
      {"http://kf.example.com/welcome", true},  // the start page sent the browser on
      {std::string(kStart) + "&x=1", true},
      {"http://kf.example.com/CHAT?id=1", true},
      {kStart, false},
  };
  for (const Case& c : cases) {
    window->DocumentComplete(nullptr, c.page);
    EXPECT_EQ(ControlOf(wnd, "backpage")->IsVisible(), c.back) << c.page;
    EXPECT_EQ(ControlOf(wnd, "caption")->IsVisible(), !c.back) << c.page;
  }

  // A link for a new window opens here instead; back goes through the browser's history.
  bool cancel = false;
  window->NewWindow(nullptr, "http://kf.example.com/file.pdf", cancel);
  EXPECT_TRUE(cancel);
  window->DocumentComplete(nullptr, "http://kf.example.com/file.pdf");
  ClickControl(wnd, "backpage");
  EXPECT_EQ(record, (std::vector<std::string>{kStart, "http://kf.example.com/file.pdf", "back"}));

  ClickControl(wnd, "closebtn");
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 5000));
}

TEST_F(CustomerServiceTest, TheStartPageLoadsOnItsTimer) {
  std::vector<std::string> record;
  auto* window = new CEngineLessCstmrSerWnd(record, 1);
  ASSERT_TRUE(window->CreateOver(owner.GetHWND(), "客服"));
  const HWND wnd = window->GetHWND();
  EXPECT_TRUE(PumpUntil([&] { return !record.empty(); }, 5000));
  PumpFor(50);
  EXPECT_EQ(record, std::vector<std::string>{kStart});  // once: the timer stopped
  ClickControl(wnd, "closebtn");
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 5000));
}

TEST_F(CustomerServiceTest, TheButtonOpensTheRealWindowOnlyWithAnAddress) {
  EXPECT_FALSE(OpenCustomerService(owner.GetHWND(), ""));
  EXPECT_EQ(FindWindowOfClass("UICstmrSerWnd"), nullptr);

  bool seen = false;
  RunSoon(owner, [&] {
    const HWND wnd = FindWindowOfClass("UICstmrSerWnd");
    if (!wnd) return;
    seen = true;
    PumpFor(700);  // the start page is sent to a browser without an engine: nothing shows
    ClickControl(wnd, "closebtn");
  });
  EXPECT_TRUE(OpenCustomerService(owner.GetHWND(), kStart));
  EXPECT_TRUE(seen);
  EXPECT_EQ(FindWindowOfClass("UICstmrSerWnd"), nullptr);
}

}  // namespace
