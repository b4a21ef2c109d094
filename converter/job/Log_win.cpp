/*
 * Appends lines to the log file under the user profile, moving it aside as Tarnel.old.log once it
 * passes kMaxLogBytes. SetLogName and Log share one mutex, so a name set before a line tags it.
 */
#include "converter/job/Log.h"

#include <windows.h>

#include <cstdio>
#include <mutex>

#include "converter/job/Files.h"
#include "converter/job/Files_win.h"

namespace {

constexpr long long kMaxLogBytes = 1024 * 1024;

std::mutex g_lock;
// Tag for lines logged before SetLogName is called.
std::string g_name = "-";

std::string LogFolder() {
  char profile[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
  // No profile, or one too long for the buffer: every Log call then returns without writing.
  if (length == 0 || length >= MAX_PATH) return std::string();
  return std::string(profile) + "\\LumvexConverter\\log";
}

}  // namespace

void SetLogName(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_name = name;
}

void Log(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_lock);
  const std::string folder = LogFolder();
  if (folder.empty() || !MakeFolderTree(folder)) return;
  const std::string path = folder + "\\Tarnel.log";
  // Replaces any earlier old log, so at most the current file and one previous file remain.
  if (FileSizeOf(path) > kMaxLogBytes)
    MoveFileExW(WidePath(path).c_str(), WidePath(folder + "\\Tarnel.old.log").c_str(),
                MOVEFILE_REPLACE_EXISTING);

  SYSTEMTIME now;
  GetLocalTime(&now);
  char stamp[64];
  // The prefix is local time to the millisecond and "[pid ", so a line reads as "[1234 job 3]
  // text".
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u [%lu ", now.wYear,
                now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                GetCurrentProcessId());
  const std::string record = stamp + g_name + "] " + line + "\r\n";
  // Appends from several instances land whole: each record is one write at the end.
  HANDLE file = CreateFileW(WidePath(path).c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
  CloseHandle(file);
}
