// Times conversions through the real main window, its worker threads and the channel, against
// stand-in converter instances that answer at once: 100 page counts, and 20 one-step jobs from
// the start button to the family's return to idle (median of five each), beside the floor that
// the launcher's polling sets; and how long a start of 200 rows keeps the user waiting, from
// the click on the start button to the end of the first paint that shows the busy animation.
//   pipeline_bench.exe
// Last lines: "start200_ms=<ms>", "pages100/floor=<ratio>" and "jobs20/floor=<ratio>".
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/BenchTiming.h"
#include "pipeline/ConverterStart.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "tests/app/MainWindowHarness.h"
#include "toolkit/drawing/Skin_win.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

constexpr int kRuns = 5;
constexpr int kPageQueries = 100;
constexpr int kJobs = 20;
constexpr int kStartRows = 200;
constexpr int kPatienceMs = 120000;
constexpr double kLauncherPassMs = 120;
const std::string kPageCount = "7";

// The launcher hands one command per pass to the converter side and pauses 120 ms after each:
// a page-count query goes into slot 0 (the next one only once the service has taken it), a job
// command starts one instance. So 100 queries take at least 100 passes, and 20 jobs at least
// 20 passes (ten slots, each free again long before the launcher comes round to it).
constexpr double kPagesFloorMs = kPageQueries * kLauncherPassMs;
constexpr double kJobsFloorMs = kJobs * kLauncherPassMs;

// The end of the first paint of the main window that shows the busy animation, watched from a
// subclass of its window procedure.
struct PaintWatch {
  WNDPROC windowProc = nullptr;
  CControl* animation = nullptr;
  double shownAt = -1;
};
PaintWatch g_paintWatch;

LRESULT CALLBACK WatchPaint(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallWindowProcA(g_paintWatch.windowProc, wnd, msg, wParam, lParam);
  if (msg == WM_PAINT && g_paintWatch.shownAt < 0 && g_paintWatch.animation->IsVisible()) g_paintWatch.shownAt = NowMs();
  return result;
}

class Bench {
 public:
  explicit Bench(CMorvaneWnd& wnd) : m_wnd(wnd) {}

  CList& List() { return *dynamic_cast<CList*>(Manager().FindControl("list_pdf2other")); }
  CPaintManager& Manager() { return CMorvaneWndTestApi::Manager(m_wnd); }

  void Register(int count, const std::string& stem) {
    const int formatIndex = m_wnd.SelectedFormatIndex();
    for (int i = 0; i < count; ++i) m_wnd.RegisterPdfToFile(formatIndex, "D:\\文档\\" + stem + std::to_string(i) + ".pdf");
  }
  bool AllRows(const std::string& column, const std::string& text) {
    CList& list = List();
    for (int i = 0; i < list.GetCount(); ++i) {
      const JobRow row(list.GetItemAt(i));
      if ((column == "pages" ? row.PageText() : row.ProgressText()) != text) return false;
    }
    return true;
  }
  bool Idle() { return !CMorvaneWndTestApi::Pipeline(m_wnd).families[0].BusyFlag; }
  void Clear() { Manager().SendNotify(Manager().FindControl("btn_removeall"), "click"); }

  // From the registration of the paths to the last page count shown.
  double PageCounts(int run) {
    const double start = NowMs();
    Register(kPageQueries, "pages" + std::to_string(run) + "_");
    if (!PumpUntil([&] { return AllRows("pages", kPageCount); }, kPatienceMs)) return -1;
    const double ms = NowMs() - start;
    Clear();
    return ms;
  }

  // From the start button to the family idle with every row converted; the page counts come
  // first, untimed.
  double Jobs(int run, int count = kJobs) {
    Register(count, "jobs" + std::to_string(run) + "_");
    if (!PumpUntil([&] { return AllRows("pages", kPageCount); }, kPatienceMs)) return -1;
    const double start = NowMs();
    Manager().SendNotify(Manager().FindControl("btn_conver_pdf2other"), "click");
    if (!PumpUntil([&] { return Idle() && AllRows("progress", "转换成功"); }, kPatienceMs)) return -1;
    const double ms = NowMs() - start;
    Clear();
    return ms;
  }

  // From the click on the start button of a list of 200 rows to the busy animation painted; the
  // jobs then run to their end, untimed. Page counts play no part in a start: their queries are
  // taken back before the launcher hands them on, so that no run waits for 200 of them.
  // `handled` takes the time until the click's handling returns, the rest of the wait the start
  // costs the user.
  double StartShown(int run, double& handled) {
    Register(kStartRows, "start" + std::to_string(run) + "_");
    std::string query;
    while (CMorvaneWndTestApi::Pipeline(m_wnd).SendQueue.TakeFront(query)) {}
    PumpFor(300);  // the rows are laid out and painted before the click
    g_paintWatch.animation = Manager().FindControl("gif_conver_pdf2other");
    g_paintWatch.shownAt = -1;
    const double start = NowMs();
    Manager().SendNotify(Manager().FindControl("btn_conver_pdf2other"), "click");
    handled = NowMs() - start;
    if (!PumpUntil([&] { return g_paintWatch.shownAt >= 0; }, kPatienceMs)) return -1;
    const double ms = g_paintWatch.shownAt - start;
    if (!PumpUntil([&] { return Idle() && AllRows("progress", "转换成功"); }, kPatienceMs)) return -1;
    Clear();
    return ms;
  }

 private:
  CMorvaneWnd& m_wnd;
};

}  // namespace

// What one start of an instance costs the launcher's pass: the shell's start call, for an
// instance that ends at once (it is given no command).
double ShellStartMs() {
  std::vector<double> starts;
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    const HANDLE process = StartWatchedConverter("");
    starts.push_back(NowMs() - start);
    if (!process) return -1;
    WaitForSingleObject(process, kPatienceMs);
    CloseHandle(process);
  }
  return Median(starts);
}

int main() {
  TempFolder profileFolder;
  ScopedProfile profile(profileFolder.path());
  ConverterRecord record(profileFolder);
  ConverterScript script(profileFolder, {"pages\t*\t" + kPageCount});
  RuntimeKey runtime(true);
  if (!runtime.ok()) return 1;
  skin::SetInstance(GetModuleHandleA(nullptr));
  if (!skin::LoadArchiveResource(GetModuleHandleA(nullptr), 102)) return 1;
  auto* wnd = new CMorvaneWnd();
  const HWND hwnd = wnd->Create(nullptr, "MORVANE", WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE);
  if (!hwnd) return 1;
  Bench bench(*wnd);
  // The page-count service is up once it has answered a first query.
  bench.Register(1, "warm");
  if (!PumpUntil([&] { return bench.AllRows("pages", kPageCount); }, kPatienceMs)) return 1;
  bench.Clear();

  // Where the jobs' time goes beside the polling: the start call within each pass, and the life
  // of one instance from its start to its result shown.
  std::vector<double> single;
  for (int run = 0; run < kRuns; ++run) single.push_back(bench.Jobs(kRuns + run, 1));
  std::printf("shell_start_ms=%.0f job1_ms=%.0f\n", ShellStartMs(), Median(single));

  std::vector<double> pages, jobs;
  for (int run = 0; run < kRuns; ++run) {
    pages.push_back(bench.PageCounts(run));
    jobs.push_back(bench.Jobs(run));
    std::printf("run %d: %d page counts %.0f ms, %d jobs %.0f ms\n", run + 1, kPageQueries, pages.back(), kJobs,
                jobs.back());
    if (pages.back() < 0 || jobs.back() < 0) return 1;
  }
  // Shown on the screen from here on, so that the start's busy animation is painted.
  ShowWindow(hwnd, SW_SHOW);
  g_paintWatch.windowProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchPaint)));
  std::vector<double> starts, handled;
  for (int run = 0; run < kRuns; ++run) {
    handled.push_back(0);
    starts.push_back(bench.StartShown(run, handled.back()));
    std::printf("run %d: start of %d rows shown after %.0f ms, handled after %.0f ms\n", run + 1, kStartRows,
                starts.back(), handled.back());
    if (starts.back() < 0) return 1;
  }
  std::printf("start200_handled_ms=%.0f\n", Median(handled));
  std::printf("start200_ms=%.0f\n", Median(starts));
  std::printf("pages100_ms=%.0f floor_ms=%.0f\n", Median(pages), kPagesFloorMs);
  std::printf("jobs20_ms=%.0f floor_ms=%.0f\n", Median(jobs), kJobsFloorMs);
  std::printf("pages100/floor=%.2f\n", Median(pages) / kPagesFloorMs);
  std::printf("jobs20/floor=%.2f\n", Median(jobs) / kJobsFloorMs);
  SendMessageA(hwnd, WM_CLOSE, CMorvaneWnd::kCloseWithoutAsking, 0);
  return 0;
}
