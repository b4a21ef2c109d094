// Stands in for an installer the program downloads and starts: it writes "installer-ran.txt"
// beside itself with its arguments and whether a loading indicator covered the program as it
// ran. With LUMVEX_STANDIN_RUNTIME=1 in its environment it registers the converter's runtime as
// a real installer would (the framework's policy key, version 4.0).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string marker = self;
  marker = marker.substr(0, marker.rfind('\\') + 1) + "installer-ran.txt";

  char runtime[8] = {};
  if (GetEnvironmentVariableA("LUMVEX_STANDIN_RUNTIME", runtime, sizeof runtime) && !std::strcmp(runtime, "1")) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\.NETFramework\\policy\\v4.0", 0, nullptr, 0,
                        KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS)
      RegCloseKey(key);
  }

  std::string record = "args:";
  for (int i = 1; i < argc; ++i) record += std::string(" ") + argv[i];
  record += FindWindowA("UILoadingWnd", nullptr) ? "\nloading shown\n" : "\nno loading\n";
  if (FILE* file = std::fopen(marker.c_str(), "wb")) {
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
  }
  return 0;
}
