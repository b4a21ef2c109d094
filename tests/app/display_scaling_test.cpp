// The main window and the dialogs at the density of the screen they are shown on. The program runs
// in the prefix it is given: CTest runs it at 96 dpi in the tests' prefix and at 120, 144 and
// 192 dpi in prefixes of their own whose desktop says so (run-at-dpi.sh), and it checks against
// the layouts' own 96-dpi sizes scaled to whatever density the screen has.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/SkinDialog.h"
#include "tests/app/MainWindowHarness.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "toolkit/controls/Option.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "toolkit/windows/WindowDpi_win.h"

namespace {

// A layout's window size and the places of its controls at 96 dpi, laid out without a window.
struct Layout96 {
  CPaintManager pm;
  explicit Layout96(const std::string& file) {
    pm.AttachRoot(BuildLayout(file, &pm));
    pm.UpdateLayout();
  }
};

UiSize SizeOf(HWND wnd) {
  RECT r;
  GetWindowRect(wnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Any of the program's dialogs by its layout: the size and the density come from the dialog base.
class CLayoutDialog : public CSkinDialog {
 public:
  explicit CLayoutDialog(const char* layout) : CSkinDialog("UIScaledDlg", layout, CaptionVariant::ButtonOnly) {}
};

class DisplayScalingTest : public MainWindowTest {
 protected:
  void SetUp() override {
    dpi = WindowDpi(nullptr);
    // Run by run-at-dpi.sh the prefix must really be at the density asked for.
    if (const char* want = std::getenv("LUMVEX_EXPECT_DPI")) {
      ASSERT_EQ(dpi, std::atoi(want));
    }
    scale = DpiScale(dpi);
    ASSERT_TRUE(Open());
  }
  int dpi = 96;
  DpiScale scale;
};

}  // namespace

TEST_F(DisplayScalingTest, MainWindowIsScaledAndItsControlsAnswerWhereTheyAreDrawn) {
  CPaintManager& pm = CMorvaneWndTestApi::Manager(wnd());
  EXPECT_EQ(pm.GetDpi(), dpi);
  Layout96 plain("morvane.xml");
  const UiSize want = scale.Scale(plain.pm.GetInitSize());
  const UiSize got = SizeOf(hwnd());
  EXPECT_NEAR(got.cx, want.cx, 1);
  EXPECT_NEAR(got.cy, want.cy, 1);

  // Fonts are made at the density: the layout's sizes scaled.
  LOGFONTW font = {}, plainFont = {};
  GetObjectW(pm.GetFont(4), sizeof font, &font);
  GetObjectW(plain.pm.GetFont(4), sizeof plainFont, &plainFont);
  EXPECT_EQ(font.lfHeight, scale.Scale(plainFont.lfHeight));

  // A click at the scaled place of each function tab, sub-kind and caption button lands on it.
  for (const char* name : {"opt_other2pdf", "opt_operPdf", "opt_pdf2other", "opt_pdf2excel", "btnQQline",
                           "btnMainMenu", "minbtn", "closebtn"}) {
    SCOPED_TRACE(name);
    CControl* at96 = plain.pm.FindControl(name);
    ASSERT_NE(at96, nullptr);
    const UiRect p = at96->GetPos();
    const int x = scale.Scale((p.left + p.right) / 2), y = scale.Scale((p.top + p.bottom) / 2);
    EXPECT_EQ(pm.FindControlAt(x, y), Find(name));
    const UiRect q = Find(name)->GetPos();
    EXPECT_NEAR(q.Width(), scale.Scale(p.Width()), 1);
    EXPECT_NEAR(q.Height(), scale.Scale(p.Height()), 1);
  }
  // A real click on a tab switches to its page.
  const UiRect tab = plain.pm.FindControl("opt_operPdf")->GetPos();
  ClickAt(hwnd(), scale.Scale((tab.left + tab.right) / 2), scale.Scale((tab.top + tab.bottom) / 2));
  PumpFor(50);
  EXPECT_TRUE(static_cast<COption*>(Find("opt_operPdf"))->IsSelected());
}

TEST_F(DisplayScalingTest, EveryDialogOpensAtTheDensityOfItsOwner) {
  for (const char* layout : {"message.xml", "messagetip.xml", "about.xml", "password.xml", "selpage.xml",
                             "history.xml", "login.xml", "update.xml", "netdownload.xml", "customer_service.xml",
                             "layout_toast.xml", "layout_loading.xml"}) {
    SCOPED_TRACE(layout);
    auto* dialog = new CLayoutDialog(layout);
    ASSERT_TRUE(dialog->CreateOver(hwnd(), ""));
    const HWND dlg = dialog->GetHWND();
    EXPECT_EQ(dialog->GetPaintManager().GetDpi(), dpi);
    const UiSize want = scale.Scale(Layout96(layout).pm.GetInitSize());
    const UiSize got = SizeOf(dlg);
    EXPECT_NEAR(got.cx, want.cx, 1);
    EXPECT_NEAR(got.cy, want.cy, 1);
    DestroyWindow(dlg);
  }
}
