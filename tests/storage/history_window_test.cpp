// The history window in a real window over a real history database: which records it lists and
// how, the folders its links open (through a stand-in for the shell) and clearing a family.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "storage/HistoryStore.h"
#include "storage/ui/HistoryWnd.h"
#include "toolkit/controls/List.h"
#include "toolkit/controls/ListHeader.h"
#include "tests/storage/ScopedProfile.h"
#include "tests/support/TempFolder.h"
#include "platform/TextFormat.h"
#include "platform/TextHelpers.h"

namespace {

// What one row of the list shows.
struct ShownRow {
  std::string date, source, sourceTip, output, outputTip;
};

// Null when the window has no control named list_history or that control is not a CList; RowsOf
// then returns no rows.
CList* ListOf(HWND wnd) { return dynamic_cast<CList*>(ControlOf(wnd, "list_history")); }

// Rows at or past the list's count give null instead of reaching GetItemAt.
CControl* RowControl(HWND wnd, int row, const char* name) {
  CList* list = ListOf(wnd);
  return list && row < list->GetCount() ? list->GetItemAt(row)->FindByName(name) : nullptr;
}

// Walks the list in display order. The shown names come from GetText and the full paths from
// GetToolTip, so each test can check the elided text and the full path separately.
std::vector<ShownRow> RowsOf(HWND wnd) {
  std::vector<ShownRow> rows;
  CList* list = ListOf(wnd);
  for (int i = 0; list && i < list->GetCount(); ++i) {
    const CControl* in = RowControl(wnd, i, "infile");
    const CControl* out = RowControl(wnd, i, "outfile");
    // The date, infile and outfile controls are dereferenced without a check, so every row must
    // contain all three.
    rows.push_back({RowControl(wnd, i, "date")->GetText(), in->GetText(), in->GetToolTip(), out->GetText(),
                    out->GetToolTip()});
  }
  return rows;
}

void ClickRowControl(HWND wnd, int row, const char* name) {
  // UpdateWindow runs any pending paint before the position is read, so the click uses the
  // control's current rectangle.
  UpdateWindow(wnd);
  const UiRect& pos = RowControl(wnd, row, name)->GetPos();
  // Clicks the centre of the control: a rectangle with left 10, right 110, top 20 and bottom 40 is
  // clicked at (60, 30).
  ClickAt(wnd, (pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
}

class HistoryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skin must be in place before any window is built. The table must exist before Record
    // inserts, and the owner must be open because WhileShown shows the history over it.
    UseProgramSkin();
    ASSERT_TRUE(CreateHistoryTable());
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
  }

  // Records a queued job of the family, and its success when it has an output.
  void Record(int family, const std::string& source, const std::string& output = "") {
    // The family number is stored as text, so family 1 becomes "1", the same form
    // SelectHistoryByType takes.
    const std::string type = std::to_string(family);
    ASSERT_TRUE(InsertHistory({source, FileNameOf(source), "", "", type}));
    // Only a job with an output is marked done, so a job without one keeps empty output cells.
    if (!output.empty()) {
      ASSERT_TRUE(MarkHistoryDone({source, output, FileNameOf(output), type}));
    }
  }

  // Opens the history of `family` as the main window does, runs `look` on its window while it is
  // up, then closes it with its close button.
  void WhileShown(int family, const std::function<void(HWND)>& look) {
    bool looked = false;
    // ShowHistoryWindow is expected to return only once its window has closed, so the inspection
    // is queued first with RunSoon. The looked flag proves the queued code ran at all.
    RunSoon(owner, [&] {
      const HWND wnd = FindWindowOfClass("UIHistoryWnd");
      CloseUnanswered(wnd);
      look(wnd);
      looked = true;
      ClickControl(wnd, "closebtn");
    });
    // The folder opener passed here only records each requested folder in opened.
    ShowHistoryWindow(owner.GetHWND(), family, [this](const std::string& folder) { opened.push_back(folder); });
    EXPECT_TRUE(looked);
    // After the close button the window must be gone and the owner enabled again.
    EXPECT_EQ(FindWindowOfClass("UIHistoryWnd"), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner.GetHWND()));
  }

  TempFolder m_dir;
  // The profile folder name has multibyte characters, so the database path is not plain ASCII.
  ScopedProfile m_scoped{m_dir / "用户"};
  COwnerWindow owner;
  std::vector<std::string> opened;  // folders the window asked the shell to open
};

}  // namespace

// Three families are interleaved in one table. Each view must hold only its own rows, newest
// first: family 1 was recorded a.docx, b.png, d.xlsx and must be shown as d.xlsx, b.png, a.docx.
TEST_F(HistoryWindowTest, ListsEachFamilyNewestFirstWithoutTheOthers) {
  Record(0, "C:\\docs\\季度报告.pdf", "C:\\out\\季度报告.docx");
  Record(1, "C:\\docs\\a.docx");
  Record(2, "C:\\docs\\merge.pdf");
  Record(1, "D:\\图片\\b.png", "D:\\图片\\b.pdf");
  Record(0, "C:\\docs\\c.pdf");
  Record(1, "C:\\docs\\d.xlsx");
  // Every record is made during the test, so every date cell must equal today's text.
  const std::string today = TodayText();
  const std::vector<std::vector<ShownRow>> expected = {
      {{today, "c.pdf", "C:\\docs\\c.pdf", "", ""},
       {today, "季度报告.pdf", "C:\\docs\\季度报告.pdf", "季度报告.docx", "C:\\out\\季度报告.docx"}},
      {{today, "d.xlsx", "C:\\docs\\d.xlsx", "", ""},
       {today, "b.png", "D:\\图片\\b.png", "b.pdf", "D:\\图片\\b.pdf"},
       {today, "a.docx", "C:\\docs\\a.docx", "", ""}},
      {{today, "merge.pdf", "C:\\docs\\merge.pdf", "", ""}},
  };
  for (int family = 0; family < 3; ++family) {
    std::vector<ShownRow> rows;
    std::string title, firstColumn;
    int firstColumnWidth = 0;
    // The controls exist only while the window is up, so everything compared later is copied out
    // inside the callback.
    WhileShown(family, [&](HWND wnd) {
      rows = RowsOf(wnd);
      char text[64] = {};
      GetWindowTextA(wnd, text, sizeof text);
      title = text;
      const CControl* column = ListOf(wnd)->GetHeader()->GetItemAt(0);
      firstColumn = column->GetText();
      // The column width is read from the header item's rectangle. It must be 90 pixels for every
      // family.
      firstColumnWidth = column->GetPos().right - column->GetPos().left;
    });
    ASSERT_EQ(rows.size(), expected[family].size()) << "family " << family;
    for (size_t i = 0; i < rows.size(); ++i) {
      const ShownRow &got = rows[i], &want = expected[family][i];
      EXPECT_EQ(got.date, want.date);
      EXPECT_EQ(got.source, want.source) << "family " << family << " row " << i;
      EXPECT_EQ(got.sourceTip, want.sourceTip);
      EXPECT_EQ(got.output, want.output) << "family " << family << " row " << i;
      EXPECT_EQ(got.outputTip, want.outputTip);
    }
    EXPECT_EQ(title, "历史转换记录");
    EXPECT_EQ(firstColumn, "时间");
    EXPECT_EQ(firstColumnWidth, 90);
  }
}

TEST_F(HistoryWindowTest, LongNamesAreElidedInTheMiddleWithoutCuttingACharacter) {
  const struct {
    const char* path;
    const char* shown;
  } cases[] = {
      {"C:\\docs\\quarterly_financial_report.pdf", "quarterly_financ***rt.pdf"},  // 30 one-byte characters
      {"C:\\docs\\annual_summary_1.pdf", "annual_summary_1.pdf"},                // 20: whole
      {"C:\\资料\\二零一九年度财务审计报告终稿.pdf", "二零一九年度财务***终稿.pdf"},
      // The 16th byte is the first half of "报": the head takes the whole character.
      {"C:\\资料\\abc季度财务审计报告终稿定版.pdf", "abc季度财务审计报***定版.pdf"},
  };
  // The cases are recorded in reverse, so the newest-first list shows them in array order and row
  // i can be compared with cases[i].
  for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) Record(0, it->path);
  std::vector<ShownRow> rows;
  WhileShown(0, [&](HWND wnd) { rows = RowsOf(wnd); });
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    // The cases show a 20-byte name whole and a 30-byte one cut with "***". A two-byte character
    // at the cut stays whole in the head.
    EXPECT_EQ(rows[i].source, cases[i].shown);
    EXPECT_EQ(rows[i].sourceTip, cases[i].path);  // the full path, whatever its characters
  }
}

TEST_F(HistoryWindowTest, LinksOpenTheFolderOfTheSourceOrTheOutput) {
  Record(2, "C:\\报告.pdf", "D:\\输出\\报告_merged.pdf");
  Record(2, "C:\\docs\\年报\\淺.pdf");  // unfinished; the second byte of "淺" is a backslash
  std::vector<ShownRow> rows;
  WhileShown(2, [&](HWND wnd) {
    rows = RowsOf(wnd);
    ClickRowControl(wnd, 0, "infile");
    ClickRowControl(wnd, 0, "outfile");  // empty: nothing to open
    ClickRowControl(wnd, 1, "infile");
    ClickRowControl(wnd, 1, "outfile");
  });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].output, "");
  EXPECT_EQ(rows[0].outputTip, "");
  // Row 0 is the newest record, the unfinished one, so the expected order follows the clicks: its
  // source folder, nothing for its empty output, then row 1's source and output folders. A root
  // folder keeps its backslash (C:\). The 淺 path must be split at the real separator.
  EXPECT_EQ(opened, (std::vector<std::string>{"C:\\docs\\年报", "C:\\", "D:\\输出"}));
}

// Each case reopens family 1, clicks clear and gives one answer. Only a confirmed clear on an
// unlocked database empties the list and the table, and families 0 and 2 keep their records
// throughout.
TEST_F(HistoryWindowTest, ClearingAsksFirstAndDeletesOnlyTheShownFamily) {
  Record(0, "C:\\docs\\a.pdf");
  Record(1, "C:\\docs\\b.docx");
  Record(1, "C:\\docs\\c.docx", "C:\\docs\\c.pdf");
  Record(2, "C:\\docs\\d.pdf");
  const struct {
    const char* answer;
    bool locked;  // another connection holds the database
    size_t rowsLeft;
  } cases[] = {{"btn_cancel", false, 2}, {"closebtn", false, 2}, {"btn_ok", true, 2}, {"btn_ok", false, 0}};
  for (const auto& c : cases) {
    std::string title, text, confirm;
    // Starts at 99 so that a callback which never ran cannot pass as a real count.
    size_t shownAfter = 99;
    WhileShown(1, [&](HWND wnd) {
      sqlite3* lock = nullptr;
      if (c.locked) {
        // sqlite3_open expects a UTF-8 file name, and the profile path holds multibyte characters.
        // BEGIN EXCLUSIVE then keeps the window's own delete from getting its lock.
        sqlite3_open(AnsiToUtf8(HistoryDatabasePath()).c_str(), &lock);
        sqlite3_exec(lock, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
      }
      // The answer is queued before the click because the confirmation box is expected to hold
      // ClickControl until it is answered. Its title, message and OK label are read before
      // answering.
      RunSoon(owner, [&] {
        const HWND box = FindWindowOfClass("UIMessageBoxTip");
        if (CControl* control = ControlOf(box, "title")) title = control->GetText();
        if (CControl* control = ControlOf(box, "msg_text")) text = control->GetText();
        if (CControl* control = ControlOf(box, "btn_ok")) confirm = control->GetText();
        CloseUnanswered(box);
        ClickControl(box, c.answer);
      });
      ClickControl(wnd, "btn_clear");
      // Read after the box is answered, so it shows what the list holds after a refused, failed or
      // completed clear.
      shownAfter = ListOf(wnd)->GetCount();
      // In the unlocked cases lock is still null, which sqlite3_close_v2 accepts without effect.
      sqlite3_close_v2(lock);  // ends its transaction
    });
    EXPECT_EQ(title, "清空提示?");
    EXPECT_EQ(text, "您确定要清空历史记录么?");
    EXPECT_EQ(confirm, "清空");
    EXPECT_EQ(shownAfter, c.rowsLeft) << c.answer << (c.locked ? " locked" : "");
    // Counted in the database itself, so a list that clears without a successful delete fails
    // here.
    EXPECT_EQ(SelectHistoryByType("1").size(), c.rowsLeft) << c.answer << (c.locked ? " locked" : "");
  }
  EXPECT_EQ(SelectHistoryByType("0").size(), 1u);
  EXPECT_EQ(SelectHistoryByType("2").size(), 1u);
}
