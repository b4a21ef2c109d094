// Times the registration of 1,000 and of 10,000 PDF paths into the PDF-to-other list of the real
// main window (rows built from their layout, registry, page-count queries), and the paint that
// follows; median of five each, the list cleared in between.
//   listadd_bench.exe
// Last line: "add1k_ms=<milliseconds> add10k_ms=<milliseconds>".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/BenchTiming.h"
#include "tests/app/MainWindowHarness.h"
#include "toolkit/drawing/Skin_win.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

constexpr int kRuns = 5;

struct Timings {
  double addMs;
  double paintMs;
};

// Median times of adding `count` paths to list 0 and painting it, the list emptied after each run
// (and the rows it let go destroyed) so that every run starts from an empty list.
Timings TimeAdding(CMorvaneWnd& wnd, int count) {
  const HWND hwnd = wnd.GetHWND();
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) paths.push_back("D:\\文档\\第" + std::to_string(i) + "份报告.pdf");
  std::vector<double> adds, paints;
  CControl* clear = wnd.GetPaintManager().FindControl("btn_removeall");
  for (int run = 0; run < kRuns; ++run) {
    const int formatIndex = wnd.SelectedFormatIndex();
    const double start = NowMs();
    for (const std::string& path : paths) wnd.RegisterPdfToFile(formatIndex, path);
    const double added = NowMs();
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    const double painted = NowMs();
    adds.push_back(added - start);
    paints.push_back(painted - added);
    std::printf("%d paths, run %d: add %.1f ms, paint %.1f ms\n", count, run + 1, added - start, painted - added);
    wnd.GetPaintManager().SendNotify(clear, "click");
    for (std::string query; CMorvaneWndTestApi::Pipeline(wnd).SendQueue.TakeFront(query);) {
    }
    PumpFor(50);
  }
  return {Median(adds), Median(paints)};
}

}  // namespace

int main() {
  TempFolder profileFolder;
  ScopedProfile profile(profileFolder.path());
  skin::SetInstance(GetModuleHandleA(nullptr));
  if (!skin::LoadArchiveResource(GetModuleHandleA(nullptr), 102)) return 1;
  auto* wnd = new CMorvaneWnd();
  const HWND hwnd = wnd->Create(nullptr, "MORVANE", WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_WINDOWEDGE);
  if (!hwnd) return 1;
  UpdateWindow(hwnd);
  // The rest of the window's start follows its first paint, as in the program.
  PumpFor(500);
  const Timings thousand = TimeAdding(*wnd, 1000);
  const Timings tenThousand = TimeAdding(*wnd, 10000);
  std::printf("paint_after_add_ms=%.1f paint_after_add10k_ms=%.1f\n", thousand.paintMs, tenThousand.paintMs);
  std::printf("add1k_ms=%.1f add10k_ms=%.1f\n", thousand.addMs, tenThousand.addMs);
  SendMessageA(hwnd, WM_CLOSE, CMorvaneWnd::kCloseWithoutAsking, 0);
  return 0;
}
