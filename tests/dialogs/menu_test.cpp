// The popup menus in real windows: where they go near the edges of the work area, their shadows,
// their entries reaching the owner as notifications, and the ways they close.
#include <gtest/gtest.h>

#include "dialogs/DialogHelpers.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/toolkit/InputSupport.h"
#include "dialogs/MenuRWnd.h"
#include "dialogs/ShadowWnd.h"
#include "dialogs/TopBoxWnd.h"

namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramSkin();
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
    ASSERT_TRUE(BringToFront(owner.GetHWND()));
    button = owner.Find("minbtn");
    ASSERT_NE(button, nullptr);
  }
  // The menu open now; null when none is.
  static HWND Menu() { return FindWindowOfClass("MenuWnd"); }

  COwnerWindow owner;
  CControl* button = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(MenuTest, TrayMenuIsMovedInAcrossOnlyAndReportsItsEnabledEntries) {
  const RECT area = WorkArea();
  auto* tray = new CMenuRWnd({{"show", true}, {"exit", false}}, "menutrayicon.xml", 3, 4);
  ASSERT_TRUE(tray->Show(nullptr, area.right - 10, area.bottom - 10, &owner.GetPaintManager()));
  const HWND menu = Menu(), shadow = FindWindowOfClass("UIShadow");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(shadow, nullptr);
  const RECT r = WindowRectOf(menu);
  EXPECT_EQ(r.right, area.right);         // moved left to end at the edge
  EXPECT_EQ(r.top, area.bottom - 10);     // not moved up
  EXPECT_EQ(r.right - r.left, 110);
  EXPECT_EQ(GetWindow(menu, GW_OWNER), owner.GetHWND());
  // The shadow lies under the whole menu, so its picture shows round the menu's region.
  EXPECT_TRUE(PumpUntil([&] { return SameRect(WindowRectOf(shadow), WindowRectOf(menu)); }));

  EXPECT_TRUE(ControlOf(menu, "menu_show")->IsEnabled());
  EXPECT_EQ(ControlOf(menu, "label_show")->GetTextColor(), CMenuRWnd::kEnabledLabelColor);
  EXPECT_FALSE(ControlOf(menu, "menu_exit")->IsEnabled());
  EXPECT_EQ(ControlOf(menu, "label_exit")->GetTextColor(), CMenuRWnd::kDisabledLabelColor);

  ClickControl(menu, "menu_exit");  // disabled: nothing happens
  PumpFor(50);
  EXPECT_TRUE(owner.heard.empty());
  EXPECT_TRUE(IsWindow(menu));

  ClickControl(menu, "menu_show");
  EXPECT_TRUE(owner.heard.empty());  // the owner hears it after the menu's own handling
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(menu) && !owner.heard.empty(); }));
  EXPECT_EQ(owner.heard, std::vector<std::string>{"menu_show::3:4"});
  EXPECT_FALSE(IsWindow(shadow));
}

// The tray menu as the tray icon opens it stays wholly on the screen: below the cursor at the top
// of the screen, moved up and left in the bottom-right corner.
TEST_F(MenuTest, TrayMenuOpensBelowTheCursorAtTheTopOfTheScreen) {
  const RECT area = WorkArea();
  const struct {
    POINT cursor;
    LONG top;
  } cases[] = {
      {{area.left + 200, area.top + 5}, area.top + 5},
      {{area.right - 2, area.bottom - 2}, area.bottom - 62},
  };
  for (const auto& c : cases) {
    ShowTrayMenu(owner.GetPaintManager(), c.cursor);
    const HWND menu = Menu();
    ASSERT_NE(menu, nullptr);
    const RECT r = WindowRectOf(menu);
    EXPECT_EQ(r.top, c.top) << c.cursor.y;
    EXPECT_EQ(r.bottom - r.top, 62);
    EXPECT_TRUE(r.left >= area.left && r.right <= area.right && r.bottom <= area.bottom) << c.cursor.y;
    const HWND shadow = FindWindowOfClass("UIShadow");
    EXPECT_TRUE(PumpUntil([&] { return SameRect(WindowRectOf(shadow), r); }));
    DestroyWindow(menu);
    ASSERT_TRUE(PumpUntil([] { return Menu() == nullptr && FindWindowOfClass("UIShadow") == nullptr; }));
  }
}

TEST_F(MenuTest, TitleBarMenusAreMovedInOnBothAxes) {
  const RECT area = WorkArea();
  auto* box = new CTopBoxWnd("infomenu.xml", "file='infomenubk.png' corner='1,1,1,1'", {1, 8, 1, 1}, 0,
                             CTopBoxWnd::kMainMenu, "");
  ASSERT_TRUE(box->Show(button, area.right - 10, area.bottom - 10, nullptr));
  const HWND menu = Menu();
  ASSERT_NE(menu, nullptr);
  const RECT r = WindowRectOf(menu);
  EXPECT_EQ(r.right, area.right);
  EXPECT_EQ(r.bottom, area.bottom);
  EXPECT_EQ(r.bottom - r.top, 85);
  // Clipped to the inside of its picture.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(menu, region), ERROR);
  RECT clip;
  GetRgnBox(region, &clip);
  DeleteObject(region);
  EXPECT_TRUE(SameRect(clip, {1, 8, 119, 84}));
  DestroyWindow(menu);
}

TEST_F(MenuTest, AccountAndMainMenusOpenUnderTheirButtonAndReportToTheOwner) {
  ShowAccountMenu(*button, "12345678901");
  HWND menu = Menu();
  ASSERT_NE(menu, nullptr);
  POINT expected = {button->GetPos().left - 30, 30};
  ClientToScreen(owner.GetHWND(), &expected);
  RECT r = WindowRectOf(menu);
  EXPECT_EQ(r.left, expected.x);
  EXPECT_EQ(r.top, expected.y);
  EXPECT_EQ(ControlOf(menu, "menu_phone")->GetText(), "123****8901");
  ClickControl(menu, "btn_quit");
  ASSERT_TRUE(PumpUntil([&] { return !owner.heard.empty(); }));
  EXPECT_EQ(owner.heard, std::vector<std::string>{"btn_quit:minbtn:1:0"});  // kind 1: the account menu
  DestroyWindow(menu);

  owner.heard.clear();
  ShowMainMenu(*button);
  menu = Menu();
  ASSERT_NE(menu, nullptr);
  expected = {button->GetPos().left - 40, 30};
  ClientToScreen(owner.GetHWND(), &expected);
  EXPECT_EQ(WindowRectOf(menu).left, expected.x);
  ClickControl(menu, "menu_about");
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(menu) && !owner.heard.empty(); }));
  EXPECT_EQ(owner.heard, std::vector<std::string>{"menu_about:minbtn:0:0"});
}

TEST_F(MenuTest, EscapeAndFocusLossCloseAMenuAndTheWheelDoesNothing) {
  POINT cursor = {400, 400};
  ShowTrayMenu(owner.GetPaintManager(), cursor);
  HWND menu = Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(WindowRectOf(menu).left, 405);
  EXPECT_EQ(WindowRectOf(menu).top, 345);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == menu; }));
  EXPECT_EQ(SendMessageA(menu, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(420, 360)), 0);
  PumpFor(50);
  EXPECT_TRUE(IsWindow(menu));
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(menu); }));

  ShowMainMenu(*button);
  menu = Menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == menu; }));
  SetForegroundWindow(owner.GetHWND());
  SetFocus(owner.GetHWND());
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(menu); }));
  EXPECT_EQ(FindWindowOfClass("UIShadow"), nullptr);
  EXPECT_TRUE(owner.heard.empty());
}
