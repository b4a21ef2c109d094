// Times the start of Morvane.exe against a plain Win32 window program, alternately, five times
// each: from the process's creation to the end of its window's first paint (the window is shown
// and has nothing left to paint). The program notes its phases on the way (see
// platform/StartupMarks_win.h); their medians say where the time goes. Then the working sets of
// both idle programs, three seconds after their first paint.
//   startup_bench.exe
// Last lines: "idle_ws_mb=<n> empty_ws_mb=<n>", "idle_ws/empty=<ratio>" and "startup/empty=<ratio>".
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/BenchTiming.h"
#include "tests/app/MainWindowHarness.h"
#include "platform/ProgramIdentity.h"

namespace {

constexpr int kRuns = 5;
constexpr DWORD kTimeoutMs = 30000;
constexpr DWORD kIdleSettleMs = 3000;
constexpr const char* kMarksVariable = "LUMVEX_STARTUP_MARKS";

// The program's phases in the order it notes them, each timed from the previous one.
const char* const kPhases[] = {"entry", "window", "layout", "initialised", "paint"};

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
  LARGE_INTEGER begin{};
  HWND wnd = nullptr;
  double ms = -1;
};

// Starts the program and waits until its main window is shown and fully painted.
Started StartAndWaitForPaint(const std::string& program) {
  Started started;
  std::string command = "\"" + program + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  LARGE_INTEGER now;
  LARGE_INTEGER& begin = started.begin;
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

// Milliseconds of each phase the program noted, from the process's creation on; empty when the
// notes are missing or incomplete.
std::map<std::string, double> ReadPhases(const std::string& file, LARGE_INTEGER begin) {
  std::map<std::string, LONGLONG> counts;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) counts[line.substr(0, equals)] = std::stoll(line.substr(equals + 1));
  }
  std::map<std::string, double> phases;
  LARGE_INTEGER from = begin;
  for (const char* phase : kPhases) {
    const auto it = counts.find(phase);
    if (it == counts.end()) return {};
    LARGE_INTEGER to;
    to.QuadPart = it->second;
    phases[phase] = Milliseconds(from, to);
    from = to;
  }
  return phases;
}

// The notes are written right after the first paint, which the bench may see a moment earlier.
std::map<std::string, double> WaitForPhases(const std::string& file, LARGE_INTEGER begin) {
  for (int tries = 0; tries < 2000; ++tries) {
    std::map<std::string, double> phases = ReadPhases(file, begin);
    if (!phases.empty()) return phases;
    Sleep(1);
  }
  return {};
}

double WorkingSetMb(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
  return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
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
  const std::string marks = profileFolder / "startup-marks.txt";
  std::vector<double> programTimes, emptyTimes;
  std::map<std::string, std::vector<double>> phaseTimes;
  double idleMb = 0, emptyIdleMb = 0;
  for (int run = 0; run < kRuns; ++run) {
    const bool last = run == kRuns - 1;
    DeleteFileA(marks.c_str());
    SetEnvironmentVariableA(kMarksVariable, marks.c_str());
    Started main = StartAndWaitForPaint(program);
    SetEnvironmentVariableA(kMarksVariable, nullptr);
    if (main.ms < 0) {
      std::printf("Morvane.exe did not come up\n");
      return 1;
    }
    programTimes.push_back(main.ms);
    const std::map<std::string, double> phases = WaitForPhases(marks, main.begin);
    for (const auto& phase : phases) phaseTimes[phase.first].push_back(phase.second);
    if (last) {
      Sleep(kIdleSettleMs);
      idleMb = WorkingSetMb(main.process.hProcess);
    }
    Close(main, CMorvaneWnd::kCloseWithoutAsking);
    Started plain = StartAndWaitForPaint(empty);
    if (plain.ms < 0) {
      std::printf("empty_window.exe did not come up\n");
      return 1;
    }
    emptyTimes.push_back(plain.ms);
    if (last) {
      Sleep(kIdleSettleMs);
      emptyIdleMb = WorkingSetMb(plain.process.hProcess);
    }
    Close(plain, 0);
    std::printf("run %d: Morvane %.1f ms, empty window %.1f ms\n", run + 1, main.ms, plain.ms);
  }
  if (phaseTimes.size() != std::size(kPhases)) {
    std::printf("Morvane.exe did not note its start-up phases\n");
    return 1;
  }
  std::printf("phases (median ms):");
  for (const char* phase : kPhases) std::printf(" %s=%.1f", phase, Median(phaseTimes[phase]));
  std::printf("\n");
  const double programMedian = Median(programTimes), emptyMedian = Median(emptyTimes);
  std::printf("median: Morvane %.1f ms, empty window %.1f ms\n", programMedian, emptyMedian);
  std::printf("idle_ws_mb=%.1f empty_ws_mb=%.1f\n", idleMb, emptyIdleMb);
  std::printf("idle_ws/empty=%.2f\n", idleMb / emptyIdleMb);
  std::printf("startup/empty=%.2f\n", programMedian / emptyMedian);
  return 0;
}
