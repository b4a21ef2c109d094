/*
 * Finds the process to watch, opens it, makes sure it is really the program, and starts a thread
 * that waits for it to end and then calls the callback. The id comes from the environment when an
 * earlier instance handed it down, or else from this process's parent. WatchProgram writes the id
 * back into the environment so that instances started from here watch the same program. g_gone is
 * set before the thread starts and is read only on that thread.
 */
#include "converter/instance/ProgramWatch.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <string>

namespace {

// Carries the program's process id to the instances this one starts.
const char kProgramVariable[] = "LUMVEX_PROGRAM_PROCESS";

void (*g_gone)() = nullptr;

// Walks a snapshot of all processes to find this one's entry; 0 when the snapshot fails or the
// entry is missing.
DWORD ParentProcessId() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  const DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  CloseHandle(snapshot);
  return parent;
}

DWORD ProgramProcessId() {
  char text[16] = {};
  const DWORD length = GetEnvironmentVariableA(kProgramVariable, text, sizeof text);
  // A length of 16 or more means the text did not fit, and 0 means the variable is unset; in those
  // cases, and for an id of 0, the parent is used instead.
  if (length > 0 && length < sizeof text) {
    const unsigned long id = std::strtoul(text, nullptr, 10);
    if (id != 0) return static_cast<DWORD>(id);
  }
  return ParentProcessId();
}

ULONGLONG CreationTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return static_cast<ULONGLONG>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

DWORD WINAPI WaitForProgram(void* program) {
  WaitForSingleObject(program, INFINITE);
  CloseHandle(program);
  g_gone();
  return 0;
}

}  // namespace

ProgramWatch WatchProgram(void (*gone)()) {
  const DWORD id = ProgramProcessId();
  if (id == 0) return ProgramWatch::kUnknown;
  HANDLE program = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  // ERROR_INVALID_PARAMETER means no process has this id, so the program has ended; any other
  // failure, such as denied access, leaves it unknown.
  if (!program)
    return GetLastError() == ERROR_INVALID_PARAMETER ? ProgramWatch::kProgramGone
                                                     : ProgramWatch::kUnknown;
  // A process younger than this one only has the program's id: the program has ended and its id
  // was given again.
  const ULONGLONG born = CreationTime(program);
  // A handle that is already signalled also counts as gone: the program has ended even though its
  // process object still exists.
  if (born == 0 || born > CreationTime(GetCurrentProcess()) ||
      WaitForSingleObject(program, 0) == WAIT_OBJECT_0) {
    CloseHandle(program);
    return born == 0 ? ProgramWatch::kUnknown : ProgramWatch::kProgramGone;
  }
  SetEnvironmentVariableA(kProgramVariable, std::to_string(id).c_str());
  g_gone = gone;
  HANDLE thread = CreateThread(nullptr, 0, WaitForProgram, program, 0, nullptr);
  if (!thread) {
    CloseHandle(program);
    return ProgramWatch::kUnknown;
  }
  CloseHandle(thread);
  return ProgramWatch::kWatching;
}
