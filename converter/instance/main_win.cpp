// Tarnel.exe, the converter the program starts: "<slot> page_num" for its page-count service,
// "<slot> <command>" for one conversion job. It has no window.
#include <windows.h>

#include "converter/instance/Channel.h"
#include "converter/instance/CrashReply.h"
#include "converter/instance/Instances.h"
#include "converter/instance/ProgramWatch.h"
#include "converter/instance/StartupArgs.h"
#include "converter/job/Log.h"
#include "converter/job/Outputs.h"

namespace {

// How long work may take to reach its next step once the program has gone.
constexpr DWORD kStopPatienceMs = 3000;

// Nobody waits for a page count or a result any more. The work stops at its next step, as when
// the program closes the channel; work that does not get there in time is cut short here, and
// what the job had written goes with it.
void EndWithTheProgram() {
  Log("the program has ended; this instance ends with it");
  MarkChannelClosed();
  Sleep(kStopPatienceMs);
  DiscardOutputs();
  TerminateProcess(GetCurrentProcess(), 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  InstallCrashReply();
  // The raw command line: the command's paths and passwords may hold blanks and quotes, which
  // the usual splitting into arguments would change.
  const std::string commandLine = GetCommandLineA();
  const Startup startup = ParseStartup(ArgumentsOf(commandLine));
  if (startup.mode != Startup::kInvalid) {
    switch (WatchProgram(EndWithTheProgram)) {
      case ProgramWatch::kProgramGone:
        Log("the program that started this instance has already ended: " + commandLine);
        return 1;
      case ProgramWatch::kUnknown:
        Log("the program that started this instance cannot be watched");
        break;
      default:
        break;
    }
  }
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
