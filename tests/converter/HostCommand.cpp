/*
 * Reaches the Unix host from a Wine process. HostPath asks a Wine export for a path's Unix name.
 * RunOnHost starts the host shell through drive Z: and waits on a status file instead of a
 * process. RunSoffice builds a LibreOffice command from both.
 */
#include "tests/converter/HostCommand.h"

#include <windows.h>

#include <cstdlib>

#include "tests/support/TempFolder.h"

std::string HostPath(const std::string& path) {
  using UnixName = char*(CDECL*)(const WCHAR*);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  // The export exists only under Wine, so elsewhere the lookup fails and the result is empty; the
  // returned name lives on the process heap, hence HeapFree.
  if (!unixName) return std::string();
  std::wstring wide(path.size() + 1, L'\0');
  wide.resize(static_cast<size_t>(
      MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], static_cast<int>(wide.size()))));
  char* name = unixName(wide.c_str());
  if (!name) return std::string();
  const std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

int RunOnHost(const std::string& command, const std::string& folder, double seconds) {
  const std::string status = folder + "\\host.status";
  // The shell writes the command's exit status and a newline to this file; deleting it first keeps
  // an earlier status from being read.
  DeleteFileA(status.c_str());
  std::string line =
      "Z:\\bin\\sh -c \"" + command + "; echo $? > '" + HostPath(folder) + "/host.status'\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info))
    return -1;
  if (info.hThread) CloseHandle(info.hThread);
  if (info.hProcess) CloseHandle(info.hProcess);
  // The file is polled every millisecond until the deadline, which then gives -1.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  std::string written;
  // The shell may still be writing the status when the file appears.
  while (GetFileAttributesA(status.c_str()) == INVALID_FILE_ATTRIBUTES ||
         (written = ReadFileBytes(status)).empty() || written.back() != '\n') {
    if (GetTickCount64() > deadline) return -1;
    Sleep(1);
  }
  DeleteFileA(status.c_str());
  return std::atoi(written.c_str());
}

int RunSoffice(const std::string& file, const std::string& target, const std::string& folder,
               const std::string& profile, double seconds) {
  return RunOnHost("soffice -env:UserInstallation=file://" + HostPath(profile) +
                       " --headless --convert-to '" + target + "' --outdir '" + HostPath(folder) +
                       "' '" + HostPath(file) + "' >/dev/null 2>&1",
                   folder, seconds);
}
