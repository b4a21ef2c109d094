// Runs the real converter, Tarnel.exe beside the test program, as a second process and talks to
// it through the server half of the channel, the way the program does.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/channel/ServerHarness.h"

// One reply: the slot it came on, its key and its fields (fields[0] is field 1).
struct Reply {
  int slot = -1;
  std::string key;
  std::vector<std::string> fields;
  int code() const { return fields.empty() ? 0 : std::atoi(fields[0].c_str()); }
  std::string field(size_t n) const {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
  }
};

class ConverterProcess {
 public:
  // Starts the converter with the argument string the program would pass; or another program
  // beside the test program with that string.
  explicit ConverterProcess(const std::string& arguments, const char* program = "Tarnel.exe");
  ~ConverterProcess();  // ends the process if it is still running
  ConverterProcess(const ConverterProcess&) = delete;
  ConverterProcess& operator=(const ConverterProcess&) = delete;

  bool started() const { return m_process != nullptr; }
  // The exit code, or -1 when the process has not ended within the time.
  int Wait(DWORD milliseconds = 30000);
  // Ends it at once, as the task manager does.
  void Kill();

 private:
  HANDLE m_process = nullptr;
};

// The program's side: eleven slots and every reply received on them.
class ProgramSide {
 public:
  ProgramSide();

  // Places a text in a slot, retrying while the converter has not taken the previous one.
  bool Send(int slot, const std::string& text);
  std::vector<Reply> Replies();
  // Waits for a reply with the key whose field 2 is the path; nothing when none came in time.
  std::optional<Reply> WaitForReply(const std::string& key, const std::string& path,
                                    DWORD milliseconds = 60000);

 private:
  ServerHarness m_server{11};
};

// How many converter processes (Tarnel.exe) are running.
int RunningConverters();
// Waits up to the time until no converter process runs; false when one still does.
bool NoConverterWithin(DWORD milliseconds);

// Runs one job instance on a slot, as the launcher does, and returns its result reply (key
// "ok..."); the instance must have ended afterwards.
std::optional<Reply> RunJob(ProgramSide& program, const std::string& command, int slot = 1);
