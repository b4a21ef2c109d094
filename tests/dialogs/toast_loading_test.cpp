// The windows that close by themselves or when told: toasts after their display time, the
// loading indicator when WM_CLOSE_LOADING reaches it from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "dialogs/DialogHelpers.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "dialogs/LoadingWnd.h"

namespace {

class SelfClosingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramSkin();
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
  }
  COwnerWindow owner;
};

}  // namespace

TEST_F(SelfClosingTest, ToastsCloseByThemselvesAfterTheirTime) {
  // Both at once, each centred over the owner; the bounds are generous: this is behaviour, not timing.
  const DWORD start = GetTickCount();
  ShowToast(owner.GetHWND(), "已添加", kToastLong);
  const HWND longToast = FindWindowOfClass("UIToastWnd");
  ShowToast(owner.GetHWND(), "网络错误!", kToastShort);
  HWND shortToast = nullptr;
  for (HWND w = FindWindowOfClass("UIToastWnd"); w; w = FindWindowExA(nullptr, w, "UIToastWnd", nullptr)) {
    if (w != longToast) shortToast = w;
  }
  ASSERT_NE(longToast, nullptr);
  ASSERT_NE(shortToast, nullptr);
  EXPECT_EQ(ControlOf(shortToast, "content")->GetText(), "网络错误!");
  EXPECT_EQ(ControlOf(longToast, "content")->GetText(), "已添加");
  const RECT r = WindowRectOf(shortToast), o = WindowRectOf(owner.GetHWND());
  EXPECT_EQ(r.right - r.left, 250);
  EXPECT_NEAR((r.left + r.right) / 2, (o.left + o.right) / 2, 1);

  // Watched from a second thread: without a window manager Wine may hold the closing thread for
  // a while as a window leaves the screen, which would delay the other toast's own closing and
  // hide when each began to go. A toast counts as gone once it is hidden or destroyed.
  std::atomic<DWORD> shortGone{0}, longGone{0};
  std::thread watcher([&] {
    const auto gone = [](HWND w) { return !IsWindow(w) || !IsWindowVisible(w); };
    while (GetTickCount() - start < 8000 && !(shortGone && longGone)) {
      if (!shortGone && gone(shortToast)) shortGone = GetTickCount() - start;
      if (!longGone && gone(longToast)) longGone = GetTickCount() - start;
      Sleep(5);
    }
  });
  PumpUntil([&] { return shortGone && longGone; }, 8000);
  watcher.join();
  EXPECT_GE(shortGone, 1000u);
  EXPECT_LE(shortGone, 4000u);
  EXPECT_GE(longGone, 2000u);
  EXPECT_LE(longGone, 6000u);
  EXPECT_LT(shortGone, longGone);
}

TEST_F(SelfClosingTest, LoadingIndicatorTurnsItsFramesUntilClosedFromAnotherThread) {
  const HWND loading = ShowLoading(owner.GetHWND(), "");
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(IsWindowEnabled(owner.GetHWND()));
  EXPECT_EQ(ControlOf(loading, "content")->GetText(), "加载中");
  CControl* picture = ControlOf(loading, "loading");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetBkImage().source.left, 0);

  // Each tick of the animation's timer shows the next frame: 1, 2, ... 11, then 0 again.
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}) {
    SendMessageA(loading, WM_TIMER, CLoadingWnd::kTimerId, 0);
    EXPECT_EQ(picture->GetBkImage().source.left, 28 * expected);
    EXPECT_EQ(picture->GetBkImage().source.right, 28 * expected + 28);
  }
  // And the timer runs by itself.
  EXPECT_TRUE(PumpUntil([&] { return picture->GetBkImage().source.left != 0; }, 2000));

  std::atomic<bool> sent{false};
  std::thread worker([&] {
    CloseLoading(loading);
    sent = true;
  });
  // The worker waits for this thread to handle what it sends: pump until it is through.
  PumpUntil([&] { return sent.load(); }, 10000);
  worker.join();
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(loading); }));
  EXPECT_TRUE(IsWindowEnabled(owner.GetHWND()));
}
