// Times the start of Morvane.exe against a plain Win32 window program, alternately, five times
// each: from the process's creation to the end of its window's first paint (the window is shown
// and has nothing left to paint). Then the working set of the idle main window.
//   startup_bench.exe
// Last lines: "idle_ws_mb=<n>" and "startup/empty=<ratio>".
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/BenchTiming.h"
#include "tests/app/MainWindowHarness.h"
#include "platform/ProgramIdentity.h"

namespace {

constexpr int kRuns = 5;
constexpr DWORD kTimeoutMs = 30000;
constexpr DWORD kIdleSettleMs = 3000;

struct Search {
  DWORD process;
  HWND wnd;
};

BOOL CALLBACK FindVisibleWindow(HWND wnd, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  if (process != search->process || !IsWindowVisible(wnd) || GetWindow(wnd, GW_OWNER)) return TRUE;
  search->wnd = wnd;
  return FALSE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Started {
  PROCESS_INFORMATION process{};
  HWND wnd = nullptr;
  double ms = -1;
};

// Starts the program and waits until its main window is shown and fully painted.
Started StartAndWaitForPaint(const std::string& program) {
  Started started;
  std::string command = "\"" + program + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  LARGE_INTEGER begin, now;
  QueryPerformanceCounter(&begin);
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started.process))
    return started;
  const DWORD deadline = GetTickCount() + kTimeoutMs;
  while (GetTickCount() < deadline) {
    Search search = {started.process.dwProcessId, nullptr};
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    if (search.wnd && !GetUpdateRect(search.wnd, nullptr, FALSE)) {
      QueryPerformanceCounter(&now);
      started.wnd = search.wnd;
      started.ms = Milliseconds(begin, now);
      break;
    }
    Sleep(1);
  }
  return started;
}

void Close(Started& started, WPARAM closeCode) {
  if (started.wnd) PostMessageA(started.wnd, WM_CLOSE, closeCode, 0);
  if (WaitForSingleObject(started.process.hProcess, kTimeoutMs) != WAIT_OBJECT_0) TerminateProcess(started.process.hProcess, 1);
  CloseHandle(started.process.hThread);
  CloseHandle(started.process.hProcess);
}

}  // namespace

int main() {
  TempFolder profileFolder;
  ScopedProfile profile(profileFolder.path());
  RuntimeKey runtime(true);
  const std::string program = ExeFolder() + "Morvane.exe";
  const std::string empty = ExeFolder() + "empty_window.exe";
  std::vector<double> programTimes, emptyTimes;
  double idleMb = 0;
  for (int run = 0; run < kRuns; ++run) {
    Started main = StartAndWaitForPaint(program);
    if (main.ms < 0) {
      std::printf("Morvane.exe did not come up\n");
      return 1;
    }
    programTimes.push_back(main.ms);
    if (run == kRuns - 1) {
      Sleep(kIdleSettleMs);
      PROCESS_MEMORY_COUNTERS counters = {};
      counters.cb = sizeof counters;
      if (GetProcessMemoryInfo(main.process.hProcess, &counters, sizeof counters))
        idleMb = static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
    }
    Close(main, CMorvaneWnd::kCloseWithoutAsking);
    Started plain = StartAndWaitForPaint(empty);
    if (plain.ms < 0) {
      std::printf("empty_window.exe did not come up\n");
      return 1;
    }
    emptyTimes.push_back(plain.ms);
    Close(plain, 0);
    std::printf("run %d: Morvane %.1f ms, empty window %.1f ms\n", run + 1, main.ms, plain.ms);
  }
  const double programMedian = Median(programTimes), emptyMedian = Median(emptyTimes);
  std::printf("median: Morvane %.1f ms, empty window %.1f ms\n", programMedian, emptyMedian);
  std::printf("idle_ws_mb=%.1f\n", idleMb);
  std::printf("startup/empty=%.2f\n", programMedian / emptyMedian);
  return 0;
}
