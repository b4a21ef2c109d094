// What a window paints: a small layout rendered into a bitmap and checked at known points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "toolkit/controls/Control.h"
#include "toolkit/drawing/DibSurface_win.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "toolkit/controls/List.h"
#include "toolkit/drawing/Skin_win.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

// Values are ARGB with alpha in the top byte, so kHalfBlue is pure blue at alpha 0x80.
const uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kHalfBlue = 0x800000FF;

// A 4x4 image: red, with a half-transparent blue top-left pixel and a green bottom-right one.
std::string TestImage() {
  std::vector<uint32_t> pixels(16, kRed);
  pixels[0] = kHalfBlue;
  pixels[15] = kGreen;
  return MakePng(4, 4, pixels);
}

// Compares all four bytes, alpha included, and allows each to differ by up to 3 to absorb rounding
// from blending and stretching.
bool Near(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>(got >> shift & 0xFF) - static_cast<int>(want >> shift & 0xFF)) > 3) return false;
  }
  return true;
}

std::string Hex(uint32_t v) {
  char buf[16];
  snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

}  // namespace

// The 1-pixel border lies at the window's own edges, and the inset 10,10 puts the 12x12 picture at
// 10..21 on both axes. With corner 1,1,1,1 the 4x4 image keeps its 1-pixel corners, so (10,10)
// shows the blue pixel and (21,21) the green one, while the red between them is stretched. The
// probe at 31,11 falls inside the second control, whose image file does not exist.
TEST(Paint, BorderBackgroundAndNineGridImageLandWhereTheyShould) {
  UseSkin({{"dot.png", TestImage()},
           {"paint.xml", R"(<Window size="40,30" bkcolor="#FFFFFFFF">
              <Container bordersize="1" bordercolor="#FF808080" inset="10,10,0,0">
                <Control name="pic" width="12" height="12" bkimage="file='dot.png' corner='1,1,1,1'"/>
                <Control name="missing" width="5" height="5" padding="20,0,0,0" bkimage="nothere.png"
                         bkcolor="#FF0000FF"/>
              </Container></Window>)"}});
  CTestWindow wnd("paint.xml");
  ASSERT_TRUE(wnd.Open());
  CDibSurface surface;
  ASSERT_TRUE(surface.Resize(40, 30));
  wnd.GetPaintManager().UpdateLayout();
  wnd.GetPaintManager().Render(surface, {0, 0, 40, 30});

  struct Probe {
    int x, y;
    uint32_t want;
    const char* what;
  };
  // Worked example for (10,10): blue at alpha 0x80 over white leaves red and green at about 255 *
  // (1 - 128/255) = 127 = 0x7F and blue at 0xFF, giving 0xFF7F7FFF.
  const Probe probes[] = {
      {0, 0, 0xFF808080, "border, top-left"},
      {39, 29, 0xFF808080, "border, bottom-right"},
      {5, 5, 0xFFFFFFFF, "window background"},
      {10, 10, 0xFF7F7FFF, "half-transparent corner pixel over white"},
      {11, 11, kRed, "stretched middle"},
      {20, 11, kRed, "stretched edge"},
      {21, 21, kGreen, "bottom-right corner keeps its pixel"},
      {22, 22, 0xFFFFFFFF, "outside the image"},
      {31, 11, 0xFF0000FF, "a missing image leaves the colour behind it"},
  };
  for (const Probe& p : probes) {
    // The failure message prints the pixel actually found in hex, next to the probe's description.
    EXPECT_TRUE(Near(surface.Pixel(p.x, p.y), p.want))
        << p.what << " at " << p.x << "," << p.y << ": " << Hex(surface.Pixel(p.x, p.y));
  }
}

// The list is 40 high and each row 30, so the second row runs from 30 to 59 and its centred text
// sits near 45. Everything from y = 40 down belongs to the plain Control on the white window
// background.
TEST(Paint, RowsCutByTheBottomOfAListPaintNoTextBelowIt) {
  UseSkin({{"cut.xml", R"(<Window size="80,80" bkcolor="#FFFFFFFF">
              <VerticalLayout><List name="list" height="40" inset="0,0,0,0" vscrollbar="false"/><Control/></VerticalLayout>
            </Window>)"}});
  CTestWindow wnd("cut.xml");
  ASSERT_TRUE(wnd.Open());
  auto* list = static_cast<CList*>(wnd.Find("list"));
  // The second row spans 30 to 60; its text, in the middle of the row, lies below the list.
  for (int i = 0; i < 2; ++i) {
    list->Add(BuildLayoutFromText(R"(<ListLabelElement height="30" text="MMMMMM" textcolor="#FF000000"/>)", nullptr));
  }
  CDibSurface surface;
  ASSERT_TRUE(surface.Resize(80, 80));
  wnd.GetPaintManager().UpdateLayout();
  wnd.GetPaintManager().Render(surface, {0, 0, 80, 80});
  int inside = 0, below = 0;
  // Counts every pixel not close to white, split at y = 40, the bottom of the list.
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (Near(surface.Pixel(x, y), 0xFFFFFFFF)) continue;
      ++(y < 40 ? inside : below);
    }
  }
  EXPECT_GT(inside, 0);  // the rows' texts are drawn at all
  EXPECT_EQ(below, 0);
}

TEST(Paint, WindowPaintsThroughItsBackBuffer) {
  UseSkin({{"plain.xml", R"(<Window size="60,40"><Control bkcolor="#FF24CF6B"/></Window>)"}});
  CTestWindow wnd("plain.xml");
  ASSERT_TRUE(wnd.Open(nullptr, WS_POPUP | WS_VISIBLE));  // only shown windows are painted
  UpdateWindow(wnd.GetHWND());
  EXPECT_GE(wnd.GetPaintManager().PaintCount(), 1);
  // A repaint of part of the window paints that part again without a new layout.
  RECT part = {0, 0, 10, 10};
  // FALSE leaves the background unerased, so only the 10x10 corner is marked for the next paint.
  InvalidateRect(wnd.GetHWND(), &part, FALSE);
  const int before = wnd.GetPaintManager().PaintCount();
  UpdateWindow(wnd.GetHWND());
  EXPECT_EQ(wnd.GetPaintManager().PaintCount(), before + 1);

  // An idle window lets its frame go; the next repaint, however small, makes one again.
  EXPECT_TRUE(wnd.GetPaintManager().HoldsFrame());
  // Waits up to three times the frame keep period, so a frame released on time is seen even if the
  // message pump runs late.
  EXPECT_TRUE(PumpUntil([&] { return !wnd.GetPaintManager().HoldsFrame(); }, static_cast<int>(CPaintManager::kFrameKeepMs) * 3));
  InvalidateRect(wnd.GetHWND(), &part, FALSE);
  UpdateWindow(wnd.GetHWND());
  EXPECT_EQ(wnd.GetPaintManager().PaintCount(), before + 2);
  EXPECT_TRUE(wnd.GetPaintManager().HoldsFrame());
}

TEST(Paint, WindowsShareADecodedImageAndTheLastOneToCloseReleasesIt) {
  UseSkin({{"dot.png", TestImage()}, {"pic.xml", R"(<Window size="8,8"><Control bkimage="dot.png"/></Window>)"}});
  CDibSurface surface;
  ASSERT_TRUE(surface.Resize(8, 8));
  const auto paint = [&](CTestWindow& wnd) {
    wnd.GetPaintManager().UpdateLayout();
    wnd.GetPaintManager().Render(surface, {0, 0, 8, 8});
  };
  // A weak_ptr watches the decoded image without keeping it alive, so expired() reveals when
  // nothing holds it any more.
  std::weak_ptr<const CSkinImage> image;
  // Created outside the block but opened inside it, so this window outlives first.
  auto second = std::make_unique<CTestWindow>("pic.xml");
  {
    CTestWindow first("pic.xml");
    ASSERT_TRUE(first.Open());
    paint(first);
    image = skin::Image("dot.png");
    ASSERT_FALSE(image.expired());
    ASSERT_TRUE(second->Open());
    paint(*second);
    EXPECT_EQ(skin::Image("dot.png"), image.lock());  // one decoded copy for both
  }
  EXPECT_FALSE(image.expired()) << "the second window still draws it";
  second.reset();
  // With both windows closed, nothing holds the image any more.
  EXPECT_TRUE(image.expired());
  // Drawn again later, it is decoded again.
  CTestWindow third("pic.xml");
  ASSERT_TRUE(third.Open());
  paint(third);
  EXPECT_NE(skin::Image("dot.png"), nullptr);
}

namespace {

// Returning TRUE keeps the enumeration going. The zeroed 32-byte buffer cuts longer class names
// short, so only a name of at most 31 characters can match exactly.
BOOL CALLBACK CollectVisibleShadow(HWND wnd, LPARAM context) {
  char name[32] = {};
  GetClassNameA(wnd, name, sizeof name);
  RECT r;
  if (std::string(name) == "UIToolkitShadow" && IsWindowVisible(wnd) && GetWindowRect(wnd, &r))
    reinterpret_cast<std::vector<RECT>*>(context)->push_back(r);
  return TRUE;
}

std::vector<RECT> VisibleShadowRects() {
  std::vector<RECT> rects;
  // EnumThreadWindows visits only top-level windows created by this thread.
  EnumThreadWindows(GetCurrentThreadId(), CollectVisibleShadow, reinterpret_cast<LPARAM>(&rects));
  return rects;
}

// True when `edges` cover the band `size` pixels wide round `host` exactly: inside its outer
// bounds, never over the host, without overlaps and with nothing missing.
bool FramesTheHost(const std::vector<RECT>& edges, const RECT& host, int size) {
  // Example: a 60x40 host with size 5 gives a 70x50 outer box and a band of 3500 - 2400 = 1100
  // pixels.
  const RECT outer = {host.left - size, host.top - size, host.right + size, host.bottom + size};
  long area = 0;
  for (size_t i = 0; i < edges.size(); ++i) {
    RECT overlap;
    const RECT& e = edges[i];
    if (e.left < outer.left || e.top < outer.top || e.right > outer.right || e.bottom > outer.bottom) return false;
    if (IntersectRect(&overlap, &e, &host)) return false;
    for (size_t j = i + 1; j < edges.size(); ++j) {
      if (IntersectRect(&overlap, &e, &edges[j])) return false;
    }
    area += (e.right - e.left) * (e.bottom - e.top);
  }
  // Since every edge lies inside the outer box, never covers the host and never overlaps another,
  // their summed area equals the band's only when they cover all of it.
  return area == (outer.right - outer.left) * (outer.bottom - outer.top) - (host.right - host.left) * (host.bottom - host.top);
}

}  // namespace

TEST(Paint, ShadowFramesTheWindowFollowsItAndHidesWithIt) {
  UseSkin({{"dot.png", TestImage()},
           {"shadowed.xml",
            R"(<Window size="60,40" shadowimage="file='dot.png' corner='1,1,1,1'" shadowsize="5"><Control bkcolor="#FF24CF6B"/></Window>)"}});
  CTestWindow wnd("shadowed.xml");
  ASSERT_TRUE(wnd.Open(nullptr, WS_POPUP | WS_VISIBLE));
  const HWND host = wnd.GetHWND();
  // Moving the host to a known place and size makes the expected band predictable.
  SetWindowPos(host, nullptr, 100, 80, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  // Pumps messages until the visible shadow windows form a band 5 pixels wide, the layout's
  // shadowsize, round the host's current rectangle.
  ASSERT_TRUE(PumpUntil([&] { return GetWindowRect(host, &r) && FramesTheHost(VisibleShadowRects(), r, 5); }));
  // Moved and resized, the shadow goes along.
  SetWindowPos(host, nullptr, 130, 90, 80, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(host, &r) && FramesTheHost(VisibleShadowRects(), r, 5); }));
  ShowWindow(host, SW_MINIMIZE);
  // Minimizing the host must leave no visible shadow window on this thread, and hiding it must do
  // the same below.
  EXPECT_TRUE(PumpUntil([] { return VisibleShadowRects().empty(); }));
  ShowWindow(host, SW_RESTORE);
  EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(host, &r) && FramesTheHost(VisibleShadowRects(), r, 5); }));
  ShowWindow(host, SW_HIDE);
  EXPECT_TRUE(PumpUntil([] { return VisibleShadowRects().empty(); }));
}
