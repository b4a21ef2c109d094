/*
 * Starts channel_test_client.exe from the running program's folder with a log path inside its own
 * temporary folder, the slot number, the mode and quoted extra arguments. Only the process handle
 * is kept. Wait returns the exit code, and Log reads the logged lines back once the client has
 * ended. The destructor ends a client that is still running.
 */
#include "tests/channel/ClientProcess.h"

#include <sstream>

namespace {

// GetModuleFileNameA with a null module gives the running test program's path. The result keeps
// everything up to and including its last backslash.
std::string ClientProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1) + "channel_test_client.exe";
}

// The tests' arguments hold no quotes, so quoting each one is enough, empty ones included.
std::string Quoted(const std::string& arg) { return "\"" + arg + "\""; }

}  // namespace

ClientProcess::ClientProcess(int slot, const std::string& mode,
                             const std::vector<std::string>& args) {
  const std::string program = ClientProgram();
  std::string line = Quoted(program) + " " + Quoted(m_folder / "client.log") + " " +
                     std::to_string(slot) + " " + mode;
  for (const std::string& arg : args) line += " " + Quoted(arg);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &info)) {
    // The thread handle is not needed. If creation fails, m_process stays null and started()
    // reports false.
    CloseHandle(info.hThread);
    m_process = info.hProcess;
  }
}

ClientProcess::~ClientProcess() {
  if (!m_process) return;
  // A zero-length wait only checks whether the process has ended. A still-running client is ended
  // with code 99.
  if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
    TerminateProcess(m_process, 99);
    WaitForSingleObject(m_process, 5000);
  }
  CloseHandle(m_process);
}

int ClientProcess::Wait(DWORD milliseconds) {
  DWORD code = 0;
  // Also returns -1 when the client never started or its exit code cannot be read.
  if (!m_process || WaitForSingleObject(m_process, milliseconds) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(m_process, &code)) {
    return -1;
  }
  return static_cast<int>(code);
}

std::vector<std::string> ClientProcess::Log() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileBytes(m_folder / "client.log"));
  for (std::string line; std::getline(in, line);) {
    // The client writes its log in text mode, so each line ends in "\r\n"; the '\r' is stripped
    // here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
