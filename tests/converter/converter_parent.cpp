// Not a test: stands for the program in the tests that end it under running converter
// instances. It starts Tarnel.exe beside it with its own argument string, as the program does,
// and then waits until it is ended.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string folder(self, std::string(self).find_last_of('\\') + 1);
  const std::string program = folder + "Tarnel.exe";
  std::string line = "\"" + program + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info))
    return 1;
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  Sleep(INFINITE);
  return 0;
}
