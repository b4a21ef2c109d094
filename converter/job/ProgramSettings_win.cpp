/*
 * Reads one ConfigSys key from macro.config under the user profile through the Windows
 * profile-string API.
 */
#include "converter/job/ProgramSettings.h"

#include <windows.h>

#include <vector>

namespace {

constexpr DWORD kMaxValueBytes = 4096;

}  // namespace

std::string ProgramSetting(const char* key) {
  char profile[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::string();
  const std::string file = std::string(profile) + "\\LumvexConverter\\macro.config";
  std::vector<char> value(kMaxValueBytes, '\0');
  // A missing file or key gives the "" default; longer values are cut to fit the buffer.
  GetPrivateProfileStringA("ConfigSys", key, "", value.data(), kMaxValueBytes, file.c_str());
  return value.data();
}
