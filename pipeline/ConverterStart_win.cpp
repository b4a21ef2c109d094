/*
 * Starts the converter found in the program's folder through the Windows shell in two ways: a
 * plain open, whose answer code alone decides success, and ShellExecuteExA, which hands back the
 * process handle for the caller to close. Both log the full path and arguments, as info on success
 * or as an error with the failure code.
 */
#include "pipeline/ConverterStart.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/ProcessStart.h"
#include "platform/ProgramIdentity.h"
#include "platform/ProgramLog.h"

bool StartConverter(const std::string& arguments) {
  const std::string program = ExeFolder() + kConverterProgram;
  // The shell's answer is above 32 when it started the program.
  const std::intptr_t answer = ShellOpen(program, arguments);
  if (answer > 32) {
    MainLog()->info("converter started: {} {}", program, arguments);
    return true;
  }
  MainLog()->error("converter did not start ({}): {} {}", static_cast<long long>(answer), program, arguments);
  return false;
}

void* StartWatchedConverter(const std::string& arguments) {
  const std::string program = ExeFolder() + kConverterProgram;
  SHELLEXECUTEINFOA start = {};
  start.cbSize = sizeof start;
  // NOCLOSEPROCESS makes the shell fill hProcess; FLAG_NO_UI keeps the shell from showing error
  // dialogs.
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  start.lpVerb = "open";
  start.lpFile = program.c_str();
  start.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
  start.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExA(&start) && start.hProcess) {
    MainLog()->info("converter started: {} {}", program, arguments);
    return start.hProcess;
  }
  MainLog()->error("converter did not start ({}): {} {}", static_cast<unsigned long>(GetLastError()), program, arguments);
  return nullptr;
}
