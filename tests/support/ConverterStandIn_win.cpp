// Stands in for the converter, Tarnel.exe, where a test starts the program: it records the
// argument string of its start as one line appended to the file named by LUMVEX_STANDIN_LOG
// (else "standin-args.log" beside it) and ends.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string RecordPath() {
  char path[MAX_PATH] = {};
  if (GetEnvironmentVariableA("LUMVEX_STANDIN_LOG", path, MAX_PATH) > 0) return path;
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string own = path;
  return own.substr(0, own.find_last_of('\\') + 1) + "standin-args.log";
}

// Starts of several instances may overlap: the file is opened for appending and written in one
// call.
void Record(const std::string& arguments) {
  if (FILE* file = std::fopen(RecordPath().c_str(), "ab")) {
    const std::string line = arguments + "\n";
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  Record(arguments ? arguments : "");
  return 0;
}
