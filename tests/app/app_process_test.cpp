// Morvane.exe as its own process, beside the stand-in converter: it comes up with its main
// window, starts the page-count service it finds beside it and ends on a close without asking.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/app/MainWindowHarness.h"
#include "platform/ProgramIdentity.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

struct FoundWindow {
  DWORD process;
  HWND wnd;
};

BOOL CALLBACK FindMainWindow(HWND wnd, LPARAM context) {
  auto* found = reinterpret_cast<FoundWindow*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  char name[64] = {};
  GetClassNameA(wnd, name, sizeof name);
  // Returning FALSE ends EnumWindows at the first window of this process and class.
  if (process != found->process || std::string(name) != "CMorvaneWnd") return TRUE;
  found->wnd = wnd;
  return FALSE;
}

class ProgramProcessTest : public ::testing::Test {
 protected:
  TempFolder m_profile;
};

}  // namespace

TEST_F(ProgramProcessTest, ComesUpStartsThePageServiceAndEndsOnCloseWithoutAsking) {
  RuntimeKey runtime(true);
  ConverterRecord record(m_profile);
  ScopedProfile profile(m_profile.path());
  // The quotes keep a folder with spaces together, and CreateProcessA gets a writable buffer.
  std::string command = "\"" + ExeFolder() + "Morvane.exe\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));

  FoundWindow found = {process.dwProcessId, nullptr};
  // The window may exist before it is shown, so each poll enumerates again until it is visible.
  EXPECT_TRUE(PumpUntil(
      [&] {
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
        return found.wnd && IsWindowVisible(found.wnd);
      },
      20000));
  char title[64] = {};
  GetWindowTextA(found.wnd, title, sizeof title);
  EXPECT_STREQ(title, "LumvexPDF转换器");
  EXPECT_TRUE(PumpUntil([&] { return !record.Starts().empty(); }, 10000));
  EXPECT_EQ(record.Starts(), std::vector<std::string>{"0 page_num"});

  PostMessageA(found.wnd, WM_CLOSE, 6, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  // Starting at 1 makes a failed GetExitCodeProcess fail the check too.
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
