// Times opening the history window over a real database: from the call that the history button
// makes to the end of the window's first paint, with 1,000 and with 10,000 records of the shown
// family (median of five each, after one run that warms up the skin, fonts and database library).
//
//   history_bench.exe
//
// Prints as its last line "history10k/1k=<ratio> history10k_ms=<ms>"; a ratio of at most 10 means
// the cost grows no faster than the records.
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/BenchTiming.h"
#include "platform/CodePage.h"
#include "storage/HistoryStore.h"
#include "storage/ui/HistoryWnd.h"
#include "toolkit/drawing/Skin_win.h"
#include "tests/support/TempFolder.h"

namespace {

// The history window of family 0 that notes the end of its first paint and then closes.
class CTimedHistoryWnd : public CHistoryWnd {
 public:
  explicit CTimedHistoryWnd(double& paintedAt) : CHistoryWnd(0), m_paintedAt(paintedAt) {}

 protected:
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override {
    handled = msg == WM_PAINT && m_paintedAt == 0;
    if (!handled) return 0;
    LRESULT result = 0;
    m_pm.MessageHandler(msg, wParam, lParam, result);
    if (m_pm.PaintCount() > 0) m_paintedAt = NowMs();
    Close(1);
    return result;
  }

 private:
  double& m_paintedAt;
};

// Writes `records` queued jobs of family 0 in one transaction, every other one finished.
bool FillHistory(int records) {
  if (!CreateHistoryTable()) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open(AnsiToUtf8(HistoryDatabasePath()).c_str(), &db) != SQLITE_OK) return false;
  sqlite3_stmt* insert = nullptr;
  sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db,
                     "insert into LOG_PW(Pw_Time, Pw_PInFile, Pw_InFile, Pw_POutFile, Pw_OutFile, Pw_Type, Pw_IsOk) "
                     "values ('2019-10-11', ?, ?, ?, ?, '0', ?)",
                     -1, &insert, nullptr);
  for (int i = 0; i < records; ++i) {
    const bool done = i % 2 == 0;
    const std::string name = "季度财务报告_第" + std::to_string(i) + "版.pdf";
    const std::string output = "季度财务报告_第" + std::to_string(i) + "版.docx";
    const std::string texts[] = {"C:\\Users\\测试\\Documents\\" + name, name,
                                 done ? "D:\\输出\\" + output : "", done ? output : "", done ? "1" : "0"};
    for (int k = 0; k < 5; ++k) sqlite3_bind_text(insert, k + 1, texts[k].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const bool committed = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return committed;
}

// Milliseconds from opening the window over `owner` to the end of its first paint; -1 when it
// was not painted.
double OpenToFirstPaint(HWND owner) {
  double paintedAt = 0;
  const double start = NowMs();
  (new CTimedHistoryWnd(paintedAt))->ShowModalOver(owner, CHistoryWnd::kTitle);
  return paintedAt > 0 ? paintedAt - start : -1;
}

}  // namespace

int main() {
  skin::LoadArchiveResource(GetModuleHandleA(nullptr), 102);
  const HWND owner = CreateWindowExA(0, "STATIC", "bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Each size has a database of its own in a profile folder of its own.
  TempFolder dir;
  const std::string profile1k = dir / "p1k", profile10k = dir / "p10k";
  CreateDirectoryA(profile1k.c_str(), nullptr);
  CreateDirectoryA(profile10k.c_str(), nullptr);
  SetEnvironmentVariableA("USERPROFILE", profile1k.c_str());
  const bool filled1k = FillHistory(1000);
  SetEnvironmentVariableA("USERPROFILE", profile10k.c_str());
  if (!filled1k || !FillHistory(10000) || SelectHistoryByType("0").size() != 10000) {
    std::printf("error: the history databases could not be made\n");
    return 1;
  }
  const double t = NowMs();
  SelectHistoryByType("0");
  const double select10kMs = NowMs() - t;

  OpenToFirstPaint(owner);
  std::vector<double> runs1k, runs10k;
  for (int i = 0; i < 5; ++i) {
    SetEnvironmentVariableA("USERPROFILE", profile1k.c_str());
    runs1k.push_back(OpenToFirstPaint(owner));
    SetEnvironmentVariableA("USERPROFILE", profile10k.c_str());
    runs10k.push_back(OpenToFirstPaint(owner));
  }
  if (*std::min_element(runs1k.begin(), runs1k.end()) < 0 || *std::min_element(runs10k.begin(), runs10k.end()) < 0) {
    std::printf("warning: a history window was not painted\n");
  }
  const double ms1k = Median(runs1k), ms10k = Median(runs10k);
  std::printf("select10k_ms=%.1f history1k_ms=%.1f (median of 5)\n", select10kMs, ms1k);
  std::printf("history10k/1k=%.2f history10k_ms=%.0f\n", ms10k / ms1k, ms10k);
  DestroyWindow(owner);
  return 0;
}
