/*
 * Keeps a reply and a command line in fixed buffers. On a crash or an uncaught exception, it sends
 * the reply over the channel and then starts the command line as a new process. The setters copy
 * into the buffers beforehand, so the handler neither allocates nor locks.
 */
#include "converter/instance/CrashReply.h"

#include <windows.h>

#include <cstring>
#include <exception>

#include "channel/VarlinkClient.h"

namespace {

// Plain buffers: a crashed process cannot be trusted to allocate or to take a lock.
char g_reply[1024];
char g_successor[2 * MAX_PATH + 64];

void CopyInto(char* buffer, size_t size, const std::string& text) {
  // A text that does not fit empties the buffer, so nothing is sent rather than a cut reply.
  if (text.size() >= size) {
    buffer[0] = '\0';
    return;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void SayLastWords() {
  // Up to 1000 tries, 2 ms apart, about two seconds, while the mailbox is still full.
  for (int attempt = 0; g_reply[0] && attempt < 1000 && !Icp_SendClient(g_reply); ++attempt)
    Sleep(2);
  if (!g_successor[0]) return;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (CreateProcessA(nullptr, g_successor, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS*) {
  SayLastWords();
  return EXCEPTION_EXECUTE_HANDLER;
}

void OnTerminate() {
  SayLastWords();
  ExitProcess(3);
}

}  // namespace

void InstallCrashReply() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
  std::set_terminate(OnTerminate);
}

void SetCrashReply(const std::string& reply) { CopyInto(g_reply, sizeof g_reply, reply); }

void SetCrashSuccessor(const std::string& commandLine) {
  CopyInto(g_successor, sizeof g_successor, commandLine);
}
