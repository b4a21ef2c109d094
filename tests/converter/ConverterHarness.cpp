/*
 * Starts the converter as a child process and watches it through its process handle, while
 * ProgramSide keeps a server loop running and turns each collected delivery into a Reply. RunJob
 * joins the two. It notes how many replies exist, starts one instance with the slot placed before
 * the command, and requires exit code 0. It then polls the newer replies for that slot's result.
 * RunningConverters counts converter processes by image name from a process snapshot.
 */
#include "tests/converter/ConverterHarness.h"

#include <tlhelp32.h>

#include "pipeline/Reply.h"

namespace {

// Keeps the running test program's path up to and including its last backslash and appends the
// name, so a module path C:\t\run.exe with name x.exe gives C:\t\x.exe.
std::string ProgramBeside(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string self = path;
  return self.substr(0, self.find_last_of('\\') + 1) + name;
}

// Read the way the program reads replies: body, queued text, fields.
Reply ParseDelivery(int slot, const std::string& text) {
  Reply reply;
  reply.slot = slot;
  const auto body = ExtractBody(text);
  // The body is wrapped as a queued reply for the slot and parsed again, so fields are read
  // exactly as queued text is read; when either step fails only the slot is set and key and fields
  // stay empty.
  const auto parsed = body ? ParseReply(FormatQueuedReply(slot, *body)) : std::nullopt;
  if (!parsed) return reply;
  reply.key = parsed->key;
  reply.fields = {parsed->field1, parsed->field2};
  // Field 3 is optional, so fields holds two or three entries.
  if (parsed->field3) reply.fields.push_back(*parsed->field3);
  return reply;
}

}  // namespace

ConverterProcess::ConverterProcess(const std::string& arguments, const char* name) {
  const std::string program = ProgramBeside(name);
  // As the shell starts it: the program path, then the argument string unquoted.
  std::string line = "\"" + program + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // When creation fails m_process stays null, started() is false and the destructor does nothing;
  // only the process handle is kept, the thread handle is closed at once.
  if (CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &info)) {
    CloseHandle(info.hThread);
    m_process = info.hProcess;
  }
}

ConverterProcess::~ConverterProcess() {
  if (!m_process) return;
  Kill();
  CloseHandle(m_process);
}

void ConverterProcess::Kill() {
  // A zero wait returning WAIT_TIMEOUT means the process still runs, and a finished one is left
  // alone; after termination with code 99 it waits up to 5 s for the process to end.
  if (m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
    TerminateProcess(m_process, 99);
    WaitForSingleObject(m_process, 5000);
  }
}

int ConverterProcess::Wait(DWORD milliseconds) {
  DWORD code = 0;
  // -1 covers no process, the time running out, a failed wait and a failed exit-code query alike.
  if (!m_process || WaitForSingleObject(m_process, milliseconds) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(m_process, &code))
    return -1;
  return static_cast<int>(code);
}

ProgramSide::ProgramSide() { m_server.StartLoop(); }

bool ProgramSide::Send(int slot, const std::string& text) {
  // Up to 3000 tries 10 ms apart, about 30 seconds, before giving up.
  for (int attempt = 0; attempt < 3000; ++attempt) {
    if (Icp_SendServer(static_cast<unsigned>(slot), text.c_str())) return true;
    Sleep(10);
  }
  return false;
}

std::vector<Reply> ProgramSide::Replies() {
  std::vector<Reply> replies;
  for (const Delivery& delivery : m_server.Deliveries())
    replies.push_back(ParseDelivery(delivery.slot, delivery.text));
  return replies;
}

std::optional<Reply> ProgramSide::WaitForReply(const std::string& key, const std::string& path,
                                               DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  // Being a do-while, the replies are checked at least once even with a zero time, then every 20
  // ms until the deadline.
  do {
    for (const Reply& reply : Replies())
      if (reply.key == key && reply.field(2) == path) return reply;
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return std::nullopt;
}

int RunningConverters() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry))
    if (lstrcmpiW(entry.szExeFile, L"Tarnel.exe") == 0) ++count;
  CloseHandle(snapshot);
  return count;
}

bool NoConverterWithin(DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  // Polls every 100 ms; a failed snapshot gives -1, which counts as still running.
  while (RunningConverters() != 0) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(100);
  }
  return true;
}

std::optional<Reply> RunJob(ProgramSide& program, const std::string& command, int slot) {
  // Only replies after the start count: an earlier job may have used the same slot.
  const size_t earlier = program.Replies().size();
  ConverterProcess converter(std::to_string(slot) + " " + command);
  if (!converter.started()) return std::nullopt;
  // Anything but exit code 0 within 120 s, a timeout's -1 included, means no result.
  if (converter.Wait(120000) != 0) return std::nullopt;
  // The result was placed before the instance ended; the receive loop may still be passing it on.
  const ULONGLONG deadline = GetTickCount64() + 10000;
  do {
    const std::vector<Reply> replies = program.Replies();
    for (size_t i = earlier; i < replies.size(); ++i)
      if (replies[i].slot == slot && replies[i].key.compare(0, 2, "ok") == 0) return replies[i];
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return std::nullopt;
}
