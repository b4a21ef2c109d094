// Tarnel.exe, the converter the program starts: "<slot> page_num" for its page-count service,
// "<slot> <command>" for one conversion job. It has no window.
#include <windows.h>

#include "CrashReply.h"
#include "Instances.h"
#include "Log.h"
#include "StartupArgs.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InstallCrashReply();
  // The raw command line: the command's paths and passwords may hold blanks and quotes, which
  // the usual splitting into arguments would change.
  const std::string commandLine = GetCommandLineA();
  const Startup startup = ParseStartup(ArgumentsOf(commandLine));
  switch (startup.mode) {
    case Startup::kPageService:
      return RunPageService(startup.slot, commandLine);
    case Startup::kJob:
      return RunJobInstance(startup.slot, startup.command);
    default:
      Log("started without a task: " + commandLine);
      return 2;
  }
}
