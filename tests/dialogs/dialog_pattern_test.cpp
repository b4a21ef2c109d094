// The window bases in real windows. Every dialog is created frameless with the dialog style,
// centred over its owner or, with the owner minimised, over the work area; dragged by its caption
// band except on the controls its variant keeps; and the about window's version.
#include <windowsx.h>

#include <gtest/gtest.h>

#include "dialogs/AboutWnd.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "ProductVersion.h"
#include "dialogs/WindowWndEx.h"

namespace {

// A question box's layout under either caption rule.
class CProbeDialog : public CSkinDialog {
 public:
  explicit CProbeDialog(CaptionVariant variant) : CSkinDialog("UIProbeDlg", "message.xml", variant) {}
};

class DialogPatternTest : public ::testing::Test {
 protected:
  // The skin is loaded before the owner opens, because the owner builds its layout from the skin's
  // demo.xml.
  void SetUp() override {
    UseProgramSkin();
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
  }
  COwnerWindow owner;
};

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Creates a dialog over the owner and answers its window; the dialog goes with DestroyWindow.
HWND Open(CSkinDialog* dialog, HWND owner) {
  // Null when CreateOver fails.
  return dialog->CreateOver(owner, "") ? dialog->GetHWND() : nullptr;
}

// WM_NCHITTEST takes screen coordinates, so the client point is converted first; (8, 60) in the
// dialog becomes its screen position before the message is sent.
LRESULT HitTest(HWND wnd, int x, int y) {
  POINT pt = {x, y};
  ClientToScreen(wnd, &pt);
  return SendMessageA(wnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

}  // namespace

TEST_F(DialogPatternTest, FramelessAndCentredOverTheOwnerOrTheWorkArea) {
  HWND dialog = Open(new CProbeDialog(CaptionVariant::ButtonOnly), owner.GetHWND());
  ASSERT_NE(dialog, nullptr);
  const LONG style = GetWindowLongA(dialog, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU),
            WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU);
  // The class style is compared whole, not masked, so any extra class bit fails the check.
  EXPECT_EQ(GetClassLongA(dialog, GCL_STYLE), 0x80B);
  RECT r = WindowRectOf(dialog);
  EXPECT_EQ(r.right - r.left, 360);  // the layout's size
  EXPECT_EQ(r.bottom - r.top, 180);
  // Middles are integer averages, so a one-pixel tolerance absorbs the rounding from odd sizes.
  POINT a = Middle(r), b = Middle(WindowRectOf(owner.GetHWND()));
  EXPECT_NEAR(a.x, b.x, 1);
  EXPECT_NEAR(a.y, b.y, 1);
  DestroyWindow(dialog);

  // With the owner minimised there is no owner rectangle to centre over, and the dialog is
  // expected at the middle of the work area.
  ShowWindow(owner.GetHWND(), SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(owner.GetHWND()));
  dialog = Open(new CProbeDialog(CaptionVariant::ButtonOnly), owner.GetHWND());
  ASSERT_NE(dialog, nullptr);
  a = Middle(WindowRectOf(dialog));
  b = Middle(WorkArea());
  EXPECT_NEAR(a.x, b.x, 1);
  EXPECT_NEAR(a.y, b.y, 1);
  DestroyWindow(dialog);
}

TEST_F(DialogPatternTest, CaptionBandDragsExceptOnTheControlsOfItsVariant) {
  HWND a = Open(new CProbeDialog(CaptionVariant::ButtonOptionText), owner.GetHWND());
  ASSERT_NE(a, nullptr);
  HWND b = Open(new CProbeDialog(CaptionVariant::ButtonOnly), owner.GetHWND());
  ASSERT_NE(b, nullptr);
  // Both dialogs use message.xml, so points taken from a's layout land on the same controls in b.
  const UiRect close = ControlOf(a, "closebtn")->GetPos();
  const UiRect text = ControlOf(a, "msg_text")->GetPos();
  const struct {
    const char* where;
    int x, y;
    LRESULT variantA, variantB;
  } points[] = {
      {"button", (close.left + close.right) / 2, (close.top + close.bottom) / 2, HTCLIENT, HTCLIENT},
      {"Text", text.left + 5, text.top + 5, HTCLIENT, HTCAPTION},
      {"empty caption", 8, 60, HTCAPTION, HTCAPTION},
      {"below the band", 8, 150, HTCLIENT, HTCLIENT},
  };
  // The two variants differ only on the text: ButtonOptionText keeps it as client area, while
  // ButtonOnly lets it drag the window. The button stays client area and the empty caption drags
  // in both.
  for (const auto& p : points) {
    EXPECT_EQ(HitTest(a, p.x, p.y), p.variantA) << p.where;
    EXPECT_EQ(HitTest(b, p.x, p.y), p.variantB) << p.where;
  }
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(DialogPatternTest, AboutWindowShowsTheVersionAndDragsByItsLogo) {
  // CreateOver reports only success, so the window is looked up by its class name. The test keeps
  // no pointer to the object.
  ASSERT_TRUE((new CAboutWnd)->CreateOver(owner.GetHWND(), "关于我们"));
  const HWND about = FindWindowOfClass("UIAboutWnd");
  ASSERT_NE(about, nullptr);
  char title[64] = {};
  GetWindowTextA(about, title, sizeof title);
  EXPECT_STREQ(title, "关于我们");
  // LUMVEX_VERSION_TEXT comes from the version header, so the expected text follows the build's
  // version.
  EXPECT_EQ(ControlOf(about, "version")->GetText(), std::string("版本号：") + LUMVEX_VERSION_TEXT);
  const UiRect logo = ControlOf(about, "logo")->GetPos();
  const UiRect close = ControlOf(about, "closebtn")->GetPos();
  EXPECT_EQ(HitTest(about, logo.left + 10, logo.top + 10), HTCAPTION);
  EXPECT_EQ(HitTest(about, close.left + 5, close.top + 5), HTCLIENT);
  // A point well below the logo is plain client area.
  EXPECT_EQ(HitTest(about, 20, 200), HTCLIENT);

  // Closing completes through messages, so the test pumps them until the handle is no longer a
  // window.
  ClickControl(about, "closebtn");
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(about); }));
}

TEST(WindowWndEx, BuildsItsLayoutFromTheRootOfTheSkin) {
  UseProgramSkin();
  struct CMainWindow : CWindowWndEx {
    CMainWindow() : CWindowWndEx("demo.xml") {}
    CControl* Find(const char* name) { return m_pm.FindControl(name); }
  } wnd;
  // Created with no owner and a plain popup style; the layout comes from the skin's root file
  // given to the constructor.
  ASSERT_NE(wnd.Create(nullptr, "", WS_POPUP, 0), nullptr);
  char name[32] = {};
  GetClassNameA(wnd.GetHWND(), name, sizeof name);
  // The class name is the base class's own, since the subclass sets none.
  EXPECT_STREQ(name, "CXmlWnd");
  // Finding "minbtn", a control of demo.xml, shows that the layout was built.
  EXPECT_NE(wnd.Find("minbtn"), nullptr);
  DestroyWindow(wnd.GetHWND());
}
