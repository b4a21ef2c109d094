// LibreOffice runs either as a Windows program, in a job object so that ending it also ends the
// processes it starts, or (under Wine, when the settings name the machine's own LibreOffice) as
// a program of the machine, started through the machine's shell: Wine gives no process handle
// for such a program, so the shell writes its exit status into the private folder, and the
// process group's number lets the converter end it.
#include "converter/office/OfficeRun.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "converter/job/Files.h"
#include "converter/job/Files_win.h"
#include "converter/office/OfficeCommand.h"

namespace {

constexpr DWORD kPollMs = 250;
// The machine's `timeout` gets the limit itself; the converter waits a little longer for the
// shell's report before it gives up on it.
constexpr DWORD kHostGraceMs = 15000;
constexpr int kHostTimedOut = 124;
constexpr int kHostKilled = 137;
constexpr int kRemoveAttempts = 20;
constexpr DWORD kRemoveRetryMs = 200;

using UnixName = char*(CDECL*)(const WCHAR*);
using DosName = WCHAR*(CDECL*)(const char*);

UnixName WineUnixName() {
  return reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
}

std::wstring Utf8ToWide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], length,
                      nullptr, nullptr);
  return text;
}

// The machine's path (UTF-8) of a Windows path; empty when not under Wine.
std::string UnixPathOf(const std::string& path) {
  const UnixName unixName = WineUnixName();
  if (!unixName) return std::string();
  char* name = unixName(WidePath(path).c_str());
  if (!name) return std::string();
  const std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

std::wstring HostShell() {
  const auto dosName = reinterpret_cast<DosName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
  WCHAR* name = dosName ? dosName("/bin/sh") : nullptr;
  if (!name) return std::wstring();
  const std::wstring result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// A program of the machine under Wine is one that is not a Windows program.
bool IsWindowsProgram(const std::string& path) {
  char magic[2] = {};
  return ReadFileInto(path, magic, sizeof magic) && magic[0] == 'M' && magic[1] == 'Z';
}

bool StartDetached(std::wstring commandLine, HANDLE* process, HANDLE job) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  const DWORD flags = CREATE_NO_WINDOW | (job ? CREATE_SUSPENDED : 0);
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                      &startup, &info))
    return false;
  if (job && info.hProcess) AssignProcessToJobObject(job, info.hProcess);
  if (info.hThread) {
    if (job) ResumeThread(info.hThread);
    CloseHandle(info.hThread);
  }
  if (process) {
    *process = info.hProcess;
  } else if (info.hProcess) {
    CloseHandle(info.hProcess);
  }
  return true;
}

std::wstring QuotedForWindows(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// Removes a folder with everything in it; true when it is gone.
bool RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        RemoveTree(path);
      } else {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  return RemoveDirectoryW(folder.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ||
         GetLastError() == ERROR_PATH_NOT_FOUND;
}

}  // namespace

struct OfficeRun::Process {
  // A Windows program: its process and the job that holds it and its children.
  HANDLE process = nullptr;
  HANDLE job = nullptr;
  // A program of the machine: the private folder's files tell its state.
  bool host = false;
  bool ended = false;

  ~Process() {
    if (process) CloseHandle(process);
    if (job) CloseHandle(job);  // ends whatever still runs in it
  }
};

OfficeRun::OfficeRun() {
  char temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(MAX_PATH, temp);
  if (length == 0 || length > MAX_PATH) return;
  const std::string folder = std::string(temp) + "Tarnel-office-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount64()) + "\\";
  if (!CreateDirectoryW(WidePath(folder).c_str(), nullptr)) return;
  m_folder = folder;
  // LibreOffice makes its output folder itself should this fail.
  CreateDirectoryW(WidePath(m_folder + "out").c_str(), nullptr);
}

OfficeRun::~OfficeRun() {
  if (m_process && !m_process->ended) {
    if (m_process->host) {
      const std::string pid = [&] {
        std::string bytes;
        ReadSmallFile(m_folder + "pid", 64, bytes);
        return std::string(bytes.c_str(), std::strspn(bytes.c_str(), "0123456789"));
      }();
      const std::wstring shell = HostShell();
      if (!pid.empty() && !shell.empty())
        StartDetached(shell + L" -c \"kill -KILL -- -" + Utf8ToWide(pid) + L"\"", nullptr, nullptr);
    } else if (m_process->job) {
      TerminateJobObject(m_process->job, 1);
      if (m_process->process) WaitForSingleObject(m_process->process, 5000);
    }
  }
  m_process.reset();
  if (m_folder.empty()) return;
  // A program just ended may still let go of its files.
  const std::wstring folder = WidePath(m_folder.substr(0, m_folder.size() - 1));
  for (int attempt = 0; attempt < kRemoveAttempts && !RemoveTree(folder); ++attempt)
    Sleep(kRemoveRetryMs);
}

OfficeRun::Outcome OfficeRun::Convert(const std::string& program, const std::string& input,
                                      unsigned long limitMs,
                                      const std::function<void(unsigned long)>& waiting) {
  if (!ok()) return kNotStarted;
  m_process = std::make_unique<Process>();
  const std::string out = m_folder + "out";
  const std::string profile = m_folder + "profile";
  const ULONGLONG start = GetTickCount64();
  const auto elapsed = [start] { return static_cast<unsigned long>(GetTickCount64() - start); };

  if (IsWindowsProgram(program)) {
    std::wstring line = QuotedForWindows(WidePath(program));
    for (const std::string& argument :
         LibreOfficeArguments(FileUrl(WideToUtf8(WidePath(profile))), out, input))
      line += L" " + QuotedForWindows(WidePath(argument));
    m_process->job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!m_process->job ||
        !SetInformationJobObject(m_process->job, JobObjectExtendedLimitInformation, &limits,
                                 sizeof limits) ||
        !StartDetached(line, &m_process->process, m_process->job) || !m_process->process)
      return kNotStarted;
    while (WaitForSingleObject(m_process->process, kPollMs) == WAIT_TIMEOUT) {
      if (elapsed() >= limitMs) return kTimedOut;
      waiting(elapsed());
    }
    m_process->ended = true;
    return kEnded;
  }

  // A program of the machine: paths in the machine's own form.
  const std::wstring shell = HostShell();
  const std::string unixProgram = UnixPathOf(program), unixFolder = UnixPathOf(m_folder);
  const std::string unixInput = UnixPathOf(input);
  if (shell.empty() || unixProgram.empty() || unixFolder.empty() || unixInput.empty())
    return kNotStarted;
  const std::string base = unixFolder.back() == '/' ? unixFolder : unixFolder + "/";
  const std::string script = HostRunScript(
      unixProgram, LibreOfficeArguments(FileUrl(base + "profile"), base + "out", unixInput),
      base.substr(0, base.size() - 1), (limitMs + 999) / 1000);
  m_process->host = true;
  if (!StartDetached(shell + L" -c \"" + Utf8ToWide(script) + L"\"", nullptr, nullptr))
    return kNotStarted;
  std::string status;
  // The shell may still be writing the status when the file appears.
  while (!ReadSmallFile(m_folder + "status", 64, status) || status.empty() ||
         status.back() != '\n') {
    if (elapsed() >= limitMs + kHostGraceMs) return kTimedOut;
    waiting(elapsed());
    Sleep(kPollMs);
  }
  m_process->ended = true;
  const int code = std::atoi(status.c_str());
  return code == kHostTimedOut || code == kHostKilled ? kTimedOut : kEnded;
}

std::string OfficeRun::ProducedPdf() const {
  WIN32_FIND_DATAW found;
  const std::wstring out = WidePath(m_folder + "out");
  HANDLE find = FindFirstFileW((out + L"\\*.pdf").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return std::string();
  FindClose(find);
  const std::wstring path = out + L"\\" + found.cFileName;
  const int length = WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
  if (length > 1)
    WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, &ansi[0], length, nullptr, nullptr);
  return ansi;
}

std::string OfficeRun::LastOutputLine() const {
  std::string output;
  if (!ReadSmallFile(m_folder + "output.log", 1024 * 1024, output)) return std::string();
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output.substr(output.find_last_of('\n') + 1);
}
