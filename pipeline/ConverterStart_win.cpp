#include "ConverterStart.h"

#include "ProcessStart.h"
#include "ProgramIdentity.h"
#include "ProgramLog.h"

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
