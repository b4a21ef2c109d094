// Morvane.exe with our converter beside it, ended as the task manager ends a program: the
// page-count service it started does not outlive it.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/converter/ConverterHarness.h"
#include "tests/app/MainWindowHarness.h"
#include "platform/ProgramIdentity.h"

TEST(ProgramExitTest, EndingTheProgramEndsItsPageCountService) {
  RuntimeKey runtime(true);  // the program then starts its page-count service at once
  ASSERT_TRUE(runtime.ok());
  TempFolder folder;
  ScopedProfile profile(folder.path());
  ASSERT_EQ(RunningConverters(), 0);
  std::string command = "\"" + ExeFolder() + "Morvane.exe\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  // The service is ready once it serves counts; the program is ended after that.
  const std::string logPath = folder.path() + "\\LumvexConverter\\log\\Tarnel.log";
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while (ReadFileBytes(logPath).find("serving page counts") == std::string::npos &&
         GetTickCount64() < deadline)
    Sleep(100);
  EXPECT_EQ(RunningConverters(), 1);

  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_TRUE(NoConverterWithin(8000)) << RunningConverters() << " still running";
  const std::string log = ReadFileBytes(logPath);
  EXPECT_NE(log.find("the program has ended"), std::string::npos) << log;
}
