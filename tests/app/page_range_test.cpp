// The page-range dialog of a row in the real main window: what it opens with, what its buttons
// write into the rows, the toast for a bad range, and a range on its way to the converter.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "pipeline/Catalogue.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "toolkit/controls/Edit.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "tests/app/MainWindowHarness.h"
#include "toolkit/controls/Option.h"
#include "toolkit/windows/PaintManager.h"

namespace {

// What the dialog showed, and what was on the screen after the test's action.
struct DialogSeen {
  // first and last are the start and end edits as the dialog opened, before act ran; the other
  // fields are read 50 ms after act.
  std::string first, last;
  std::vector<std::string> toasts;
  HWND toastOwner = nullptr;
  bool stillOpen = false;
};

// Sets the text directly rather than by keystrokes; a name that is not an edit in the dialog is
// skipped silently.
void Type(HWND dialog, const char* edit, const std::string& text) {
  if (auto* control = dynamic_cast<CEdit*>(ControlOf(dialog, edit))) control->SetText(text);
}

class PageRangeTest : public MainWindowTest {
 protected:
  // List 0 takes the path under the currently selected output format, list 1 is the to-PDF list,
  // list 2 the operation list; any other number adds nothing.
  void Add(int list, const std::string& path) {
    if (list == 0) wnd().RegisterPdfToFile(wnd().SelectedFormatIndex(), path);
    if (list == 1) wnd().RegisterToPdfFile(path);
    if (list == 2) wnd().RegisterOperFile(true, true, path);
  }
  std::vector<std::string> Ranges(int list) {
    std::vector<std::string> ranges;
    for (int i = 0; i < List(list).GetCount(); ++i) ranges.push_back(Row(list, i).PageRange());
    return ranges;
  }

  // Presses the row's page-range button; inside the dialog's modal loop, reads its fields and
  // runs `act` on it, then closes it should it still be open.
  DialogSeen UseDialog(int list, int index, const std::function<void(HWND)>& act) {
    DialogSeen seen;
    // The task is posted before the click because the click enters the dialog's modal loop and
    // returns only once the dialog closes, so the task runs inside that loop; seen is captured by
    // reference.
    CMorvaneWndTestApi::Manager(wnd()).PostTask([&] {
      const HWND dialog = FindWindowOfClass("UISelPageWnd");
      if (!dialog) return;
      CloseUnanswered(dialog);
      seen.first = ControlOf(dialog, "edt_start")->GetText();
      seen.last = ControlOf(dialog, "edt_end")->GetText();
      act(dialog);
      PumpFor(50);
      seen.toasts = ToastTexts();
      if (const HWND toast = FindWindowOfClass("UIToastWnd")) seen.toastOwner = GetWindow(toast, GW_OWNER);
      seen.stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
      if (IsWindow(dialog)) PostMessageA(dialog, WM_CLOSE, 1, 0);
    });
    NotifyFrom(Row(list, index).Control()->FindByName("btn_pagerange"), "click");
    PumpFor(20);  // a task that found no dialog runs while what it writes to still lives
    return seen;
  }
};

class PageRangeDialogTest : public PageRangeTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Open());
    CMorvaneWndTestApi::StopPipelineWorkers(wnd());
  }
};

TEST_F(PageRangeDialogTest, OpensWithTheRowsRangeOrItsPageCountAndCloseChangesNothing) {
  const struct {
    const char* range;
    const char* pages;
    const char* first;
    const char* last;
  } cases[] = {{"3-7", "12", "3", "7"}, {"全部", "12", "1", "12"}, {"全部", "有密码", "1", "1"}};
  Add(0, "C:\\文档\\report.pdf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range + std::string(" / ") + c.pages);
    Row(0, 0).SetPageRange(c.range);
    Row(0, 0).SetPageText(c.pages);
    const DialogSeen seen = UseDialog(0, 0, [](HWND dialog) { ClickControl(dialog, "closebtn"); });
    EXPECT_EQ(seen.first, c.first);
    EXPECT_EQ(seen.last, c.last);
    EXPECT_FALSE(seen.stillOpen);
    EXPECT_EQ(Row(0, 0).PageRange(), c.range);
  }
}

// The second of three rows, each starting at 3-7, is edited: OK writes first-last (5-5, even 0-0)
// to that row alone, or to every row with opt_allfileisit selected; btn_allpages writes 全部 the
// same way.
TEST_F(PageRangeDialogTest, TheChoiceGoesToTheRowOrToEveryRowOfItsList) {
  const struct {
    int list;
    const char* first;
    const char* last;
    bool toAll;
    const char* button;
    std::vector<std::string> ranges;
  } cases[] = {
      {0, "5", "5", false, "btn_ok", {"3-7", "5-5", "3-7"}},
      {0, "0", "0", false, "btn_ok", {"3-7", "0-0", "3-7"}},
      {2, "2", "9", true, "btn_ok", {"2-9", "2-9", "2-9"}},
      {1, "2", "9", false, "btn_allpages", {"3-7", "全部", "3-7"}},
      {0, "2", "9", true, "btn_allpages", {"全部", "全部", "全部"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.list) + " " + c.first + "-" + c.last + " " + c.button);
    // The list number doubles as a ConversionFamily value to pick that family's work area.
    Select(FamilyInfoOf(static_cast<ConversionFamily>(c.list)).workAreaOption);
    // List 1 gets .docx files, the others PDFs.
    for (const char* name : {"a", "b", "c"}) Add(c.list, std::string("C:\\文档\\") + name + (c.list == 1 ? ".docx" : ".pdf"));
    for (int i = 0; i < 3; ++i) Row(c.list, i).SetPageRange("3-7");
    const DialogSeen seen = UseDialog(c.list, 1, [&](HWND dialog) {
      Type(dialog, "edt_start", c.first);
      Type(dialog, "edt_end", c.last);
      if (c.toAll) dynamic_cast<COption*>(ControlOf(dialog, "opt_allfileisit"))->Selected(true);
      ClickControl(dialog, c.button);
    });
    EXPECT_FALSE(seen.stillOpen);
    EXPECT_TRUE(seen.toasts.empty());
    EXPECT_EQ(Ranges(c.list), c.ranges);
    // Emptying the list after each case lets the next one start with exactly three rows.
    Click("btn_removeall");
  }
}

// An empty start, a start after the end (8 after 3) or an empty end is refused; with btn_ok the
// toast is owned by the main window, with btn_allpages by the dialog.
TEST_F(PageRangeDialogTest, ABadRangeShowsTheToastKeepsTheDialogAndChangesNothing) {
  const struct {
    const char* first;
    const char* last;
    const char* button;
    bool overDialog;
  } cases[] = {{"", "9", "btn_ok", false}, {"8", "3", "btn_ok", false}, {"4", "", "btn_allpages", true}};
  Add(0, "C:\\文档\\a.pdf");
  Add(0, "C:\\文档\\b.pdf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first + std::string("-") + c.last + " " + c.button);
    HWND dialogWnd = nullptr;
    const DialogSeen seen = UseDialog(0, 0, [&](HWND dialog) {
      dialogWnd = dialog;
      Type(dialog, "edt_start", c.first);
      Type(dialog, "edt_end", c.last);
      dynamic_cast<COption*>(ControlOf(dialog, "opt_allfileisit"))->Selected(true);
      ClickControl(dialog, c.button);
    });
    EXPECT_TRUE(seen.stillOpen);
    EXPECT_EQ(seen.toasts, std::vector<std::string>{"请添写正确页数"});
    EXPECT_EQ(seen.toastOwner, c.overDialog ? dialogWnd : hwnd());
    // Both rows keep their 全部 although apply-to-all was selected.
    EXPECT_EQ(Ranges(0), (std::vector<std::string>{"全部", "全部"}));
    // Closing the toasts keeps each case's toast list to its own.
    CloseToasts();
  }
}

class PageRangeConversionTest : public PageRangeTest {
 protected:
  ConverterRecord m_record{m_profile};
  RuntimeKey m_runtime{true};
};

TEST_F(PageRangeConversionTest, ARangeChosenInTheDialogReachesTheConvertersCommand) {
  const std::string report = "C:\\文档\\report.pdf";
  ConverterScript script(m_profile, {"pages\t" + report + "\t12"});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  Add(0, report);
  // Waiting for the count matters: only the start is typed, so the end edit must already hold 12
  // to give 3-12.
  ASSERT_TRUE(PumpUntil([&] { return Row(0, 0).PageText() == "12"; }, 10000));
  UseDialog(0, 0, [](HWND dialog) {
    Type(dialog, "edt_start", "3");
    ClickControl(dialog, "btn_ok");
  });
  ASSERT_EQ(Row(0, 0).PageRange(), "3-12");

  Click("btn_conver_pdf2other");
  const std::string target = report + "*";
  // The command carries the target's byte length before the target (the path with * appended),
  // then the range 3-12 and the format label.
  const std::string expected =
      "1 1<pdfto|0|" + std::to_string(target.size()) + "|" + target + "|3-12||Word(.docx)>";
  EXPECT_TRUE(PumpUntil(
      [&] {
        // Starts lists every command the converter received, so the expected one is searched for
        // among them.
        const std::vector<std::string> starts = m_record.Starts();
        return std::find(starts.begin(), starts.end(), expected) != starts.end();
      },
      10000));
}

}  // namespace
