/*
 * Finds the installed LibreOffice program on Windows. It reads the install path from both the
 * 64-bit and the 32-bit registry views and takes three program-folder environment variables. It
 * turns a configured Unix path into a Windows one through Wine, passes all of these to
 * LibreOfficeCandidates and returns the first candidate that is an existing file.
 */
#include <windows.h>

#include <cstdlib>

#include "platform/LibreOffice.h"

namespace {

constexpr const char* kInstallPathKey = "SOFTWARE\\LibreOffice\\UNO\\InstallPath";

// The key's default value in one registry view; empty when it is missing.
std::string InstallPath(REGSAM view) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kInstallPathKey, 0, KEY_QUERY_VALUE | view, &key) !=
      ERROR_SUCCESS)
    return std::string();
  // The query may fill at most `size` bytes, one less than the buffer, so the zeroed last byte
  // ends the text even when the stored value has no terminator.
  char value[MAX_PATH * 2] = {};
  DWORD type = 0, size = sizeof value - 1;
  const LONG result =
      RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  // Values of any other type, such as REG_BINARY, count as missing.
  return result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? value
                                                                             : std::string();
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : std::string();
}

// Under Wine, "/usr/bin/soffice" becomes "Z:\usr\bin\soffice"; elsewhere it stays as it is.
std::string WindowsPathOf(const std::string& path) {
  // Only a path starting with '/' is translated. When kernel32 has no wine_get_dos_file_name
  // export, the path is returned unchanged.
  if (path.empty() || path[0] != '/') return path;
  using DosName = WCHAR*(CDECL*)(const char*);
  const auto dosName = reinterpret_cast<DosName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
  WCHAR* wide = dosName ? dosName(path.c_str()) : nullptr;
  if (!wide) return path;
  char ansi[MAX_PATH * 2] = {};
  const int length = WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi, sizeof ansi, nullptr, nullptr);
  // The wide name is converted before it is freed, so the ANSI copy stays valid.
  HeapFree(GetProcessHeap(), 0, wide);
  // A failed conversion, with length 0, falls back to the untranslated path.
  return length > 0 ? ansi : path;
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string FindLibreOffice(const std::string& configured) {
  const std::vector<std::string> installPaths = {InstallPath(KEY_WOW64_64KEY),
                                                 InstallPath(KEY_WOW64_32KEY)};
  const std::vector<std::string> programFolders = {
      Environment("ProgramW6432"), Environment("ProgramFiles"), Environment("ProgramFiles(x86)")};
  // Missing registry values and unset variables give empty entries, and the candidate list drops
  // those.
  for (const std::string& candidate :
       LibreOfficeCandidates(WindowsPathOf(configured), installPaths, programFolders))
    if (IsFile(candidate)) return candidate;
  return std::string();
}
