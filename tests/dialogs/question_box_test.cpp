// The question boxes in real windows: their result for each way of answering, with the owner
// disabled while they are up and enabled again afterwards; the tip box's own buttons.
#include <gtest/gtest.h>

#include "dialogs/DialogHelpers.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/toolkit/InputSupport.h"

namespace {

// Each test gets a new owner window with the program's skin, brought to the front so that the
// boxes opened over it can take keyboard input.
class QuestionBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramSkin();
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
    ASSERT_TRUE(BringToFront(owner.GetHWND()));
  }
  COwnerWindow owner;
};

// One way of answering a box, given its window, and the result it gives.
struct Answer {
  // how names the answer in failure messages, act answers the box given its window, and result is
  // what the asking function must then return: 0 for the confirm button, 1 for the other three
  // ways.
  const char* how;
  void (*act)(HWND box);
  UINT result;
};

const Answer kAnswers[] = {
    {"btn_ok", [](HWND box) { ClickControl(box, "btn_ok"); }, 0},
    {"btn_cancel", [](HWND box) { ClickControl(box, "btn_cancel"); }, 1},
    {"closebtn", [](HWND box) { ClickControl(box, "closebtn"); }, 1},
    {"Alt+F4",
     [](HWND box) {
       // Key presses go to the foreground window, so the box is brought to the front before Alt+F4
       // is pressed.
       BringToFront(box);
       PressKey(VK_F4, VK_MENU);
     },
     1},
};

}  // namespace

TEST_F(QuestionBoxTest, EachAnswerGivesItsResultAndTheOwnerIsDisabledMeanwhile) {
  struct Box {
    const char* windowClass;
    UINT (*ask)(HWND owner);
    const char* okText;
  };
  const Box boxes[] = {
      {"UIMsgWnd", [](HWND o) { return AskQuestion(o, "温馨提示！", "确定要退出吗?"); }, "确定"},
      {"UIMessageBoxTip", [](HWND o) { return AskWithTip(o, "温馨提示！", "确定要退出吗?", "退出"); }, "退出"},
  };
  // Each of the two boxes meets each of the four answers, eight runs in all, and every run opens a
  // new box.
  for (const Box& box : boxes) {
    for (const Answer& answer : kAnswers) {
      bool ownerDisabled = false;
      std::string title, text, ok;
      bool cancelShown = false;
      // Queued before the box opens and run while it is up: it copies the box's texts into locals
      // before answering, because once the asking call returns the box is gone.
      RunSoon(owner, [&] {
        const HWND wnd = FindWindowOfClass(box.windowClass);
        ownerDisabled = !IsWindowEnabled(owner.GetHWND());
        if (CControl* c = ControlOf(wnd, "title")) title = c->GetText();
        if (CControl* c = ControlOf(wnd, "msg_text")) text = c->GetText();
        if (CControl* c = ControlOf(wnd, "btn_ok")) ok = c->GetText();
        if (CControl* c = ControlOf(wnd, "btn_cancel")) cancelShown = c->IsVisible();
        CloseUnanswered(wnd);
        answer.act(wnd);
      });
      // The asking call blocks until the box is answered, so everything after it sees the closed
      // box.
      EXPECT_EQ(box.ask(owner.GetHWND()), answer.result) << box.windowClass << " " << answer.how;
      EXPECT_TRUE(ownerDisabled) << answer.how;
      EXPECT_TRUE(IsWindowEnabled(owner.GetHWND())) << answer.how;
      EXPECT_EQ(FindWindowOfClass(box.windowClass), nullptr) << answer.how;
      EXPECT_EQ(title, "温馨提示！");
      EXPECT_EQ(text, "确定要退出吗?");
      EXPECT_EQ(ok, box.okText);
      EXPECT_TRUE(cancelShown);
    }
  }
}

TEST_F(QuestionBoxTest, TipBoxWithoutCancelShowsOnlyItsConfirmButton) {
  bool cancelShown = true, splitShown = true;
  int okMiddle = 0;
  RunSoon(owner, [&] {
    const HWND box = FindWindowOfClass("UIMessageBoxTip");
    cancelShown = ControlOf(box, "btn_cancel")->IsVisible();
    splitShown = ControlOf(box, "con_split")->IsVisible();
    CloseUnanswered(box);
    const UiRect& ok = ControlOf(box, "btn_ok")->GetPos();
    // Integer midpoint of the confirm button as GetPos gives it; the tolerance of one pixel allows
    // for the halving rounding down.
    okMiddle = (ok.left + ok.right) / 2;
    ClickControl(box, "closebtn");
  });
  EXPECT_EQ(AskWithTip(owner.GetHWND(), "温馨提示！", "清空列表?", "清空", false), 1u);
  EXPECT_FALSE(cancelShown);
  EXPECT_FALSE(splitShown);
  EXPECT_NEAR(okMiddle, 180, 1);  // alone, the confirm button sits in the middle
}
