// A skinned window at the densities of 100, 125, 150 and 200 % display scaling: its size, where its
// controls land and answer clicks, how tall its text is drawn, its images, and that going back to
// 96 dpi gives the very same pixels. The density reaches the window as the system tells it of a
// change (WM_DPICHANGED with the suggested rectangle).
#include <windowsx.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/controls/Control.h"
#include "toolkit/drawing/DibSurface_win.h"
#include "toolkit/windows/WindowDpi_win.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

const uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

const char kLayout[] = u8R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="200,120" caption="0,0,0,30" roundcorner="4,4" bkcolor="#FFFFFFFF">
  <Font id="1" name="微软雅黑" size="20"/>
  <VerticalLayout name="root" inset="10,10,10,10">
    <HorizontalLayout height="30" childpadding="5">
      <Button name="a" width="40" text="甲"/>
      <Button name="b" width="40" padding="10,0,0,0" bordersize="2" bordercolor="#FF0000FF"/>
      <Control name="pic" width="20" height="20" bkimage="file='pic.png' corner='2,2,2,2'"/>
    </HorizontalLayout>
    <Label name="text" font="1" text="HHHH" height="40" textpadding="4,0,0,0" textcolor="#FF000000"/>
  </VerticalLayout>
</Window>)";

// A 6x6 red picture with a 2x twin (12x12) whose top-left corner is blue: only the twin shows blue.
std::vector<std::pair<std::string, std::string>> Skin() {
  std::vector<uint32_t> one(36, kRed), two(144, kRed);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) two[y * 12 + x] = kBlue;
  }
  return {{"dpi.xml", kLayout}, {"pic.png", MakePng(6, 6, one)}, {"pic@2x.png", MakePng(12, 12, two)}};
}

void ChangeDpi(CTestWindow& wnd, int dpi) {
  RECT r;
  GetWindowRect(wnd.GetHWND(), &r);
  // The system suggests the old rectangle scaled by the change of density.
  const int old = wnd.GetPaintManager().GetDpi();
  RECT suggested = {r.left, r.top, r.left + MulDiv(r.right - r.left, dpi, old), r.top + MulDiv(r.bottom - r.top, dpi, old)};
  SendMessageA(wnd.GetHWND(), kDpiChangedMessage, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void Paint(CTestWindow& wnd, CDibSurface& surface) {
  RECT r;
  GetClientRect(wnd.GetHWND(), &r);
  EXPECT_TRUE(surface.Resize(r.right, r.bottom));
  wnd.GetPaintManager().UpdateLayout();
  wnd.GetPaintManager().Render(surface, {0, 0, r.right, r.bottom});
}

// Rows of `area` holding a pixel darker than mid-grey: the height of the ink of a text.
int InkHeight(const CDibSurface& s, const UiRect& area) {
  int top = -1, bottom = -1;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if ((s.Pixel(x, y) & 0xFF) < 0x80) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

std::string Show(const UiRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace

TEST(DisplayScaling, WindowControlsTextAndClicksFollowTheDensity) {
  UseSkin(Skin());
  CTestWindow wnd("dpi.xml");
  ASSERT_TRUE(wnd.Open());
  ASSERT_EQ(wnd.GetPaintManager().GetDpi(), WindowDpi(wnd.GetHWND()));
  ChangeDpi(wnd, 96);
  CDibSurface plain;
  Paint(wnd, plain);
  const int ink96 = InkHeight(plain, wnd.Find("text")->GetPos());
  ASSERT_GT(ink96, 5);

  for (int dpi : {120, 144, 192, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ChangeDpi(wnd, dpi);
    const DpiScale scale(dpi);
    RECT r;
    GetWindowRect(wnd.GetHWND(), &r);
    EXPECT_NEAR(r.right - r.left, scale.Scale(200), 1);
    EXPECT_NEAR(r.bottom - r.top, scale.Scale(120), 1);
    CDibSurface surface;
    Paint(wnd, surface);

    // Insets, fixed sizes, gaps and paddings add up along the row.
    const int x0 = scale.Scale(10), y0 = scale.Scale(10), w = scale.Scale(40);
    EXPECT_EQ(Show(wnd.Find("a")->GetPos()), Show({x0, y0, x0 + w, y0 + scale.Scale(30)}));
    const int bx = x0 + w + scale.Scale(5) + scale.Scale(10);
    EXPECT_EQ(wnd.Find("b")->GetPos().left, bx);
    EXPECT_EQ(wnd.Find("pic")->GetPos().Width(), scale.Scale(20));

    // A click at the scaled middle of each button reaches that button.
    for (const char* name : {"a", "b"}) {
      const UiRect& p = wnd.Find(name)->GetPos();
      wnd.log.clear();
      ClickAt(wnd.GetHWND(), (p.left + p.right) / 2, (p.top + p.bottom) / 2);
      EXPECT_EQ(wnd.log.empty() ? "" : wnd.log.back(), std::string("click:") + name);
    }
    // The caption band is scaled: below it the window is client area again.
    POINT in = {scale.Scale(180), scale.Scale(29)}, out = {scale.Scale(180), scale.Scale(31)};
    ClientToScreen(wnd.GetHWND(), &in);
    ClientToScreen(wnd.GetHWND(), &out);
    EXPECT_EQ(SendMessageA(wnd.GetHWND(), WM_NCHITTEST, 0, MAKELPARAM(in.x, in.y)), HTCAPTION);
    EXPECT_EQ(SendMessageA(wnd.GetHWND(), WM_NCHITTEST, 0, MAKELPARAM(out.x, out.y)), HTCLIENT);

    // Borders are as wide as scaled; text is as tall as scaled.
    const UiRect& b = wnd.Find("b")->GetPos();
    EXPECT_EQ(surface.Pixel(b.left + scale.Scale(2) - 1, b.top + b.Height() / 2), kBlue);
    EXPECT_NE(surface.Pixel(b.left + scale.Scale(2), b.top + b.Height() / 2), kBlue);
    EXPECT_NEAR(InkHeight(surface, wnd.Find("text")->GetPos()), ink96 * dpi / 96.0, 2);

    // From 150 % up the picture made for 2x is drawn; at 96 dpi the plain one.
    const UiRect& pic = wnd.Find("pic")->GetPos();
    const uint32_t corner = surface.Pixel(pic.left, pic.top);
    EXPECT_EQ((corner & 0xFF) > 0x80, dpi >= 120) << std::hex << corner;
    EXPECT_EQ(surface.Pixel(pic.left + pic.Width() / 2, pic.top + pic.Height() / 2), kRed);
  }
}

TEST(DisplayScaling, BackAt96DpiEveryPixelIsAsBefore) {
  UseSkin(Skin());
  CTestWindow wnd("dpi.xml");
  ASSERT_TRUE(wnd.Open());
  ChangeDpi(wnd, 96);
  CDibSurface before, between, after;
  Paint(wnd, before);
  ChangeDpi(wnd, 144);
  Paint(wnd, between);
  ChangeDpi(wnd, 96);
  Paint(wnd, after);
  ASSERT_EQ(before.Width(), after.Width());
  ASSERT_EQ(before.Height(), after.Height());
  int differ = 0;
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) differ += before.Pixel(x, y) != after.Pixel(x, y);
  }
  EXPECT_EQ(differ, 0);
}
