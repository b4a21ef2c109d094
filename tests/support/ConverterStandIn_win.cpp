// Stands in for the converter, Tarnel.exe, where a test starts the program. Every start appends
// its argument string as one line to the file named by LUMVEX_STANDIN_LOG (else
// "standin-args.log" beside it). Without LUMVEX_STANDIN_SCRIPT it then ends; with it, it speaks
// the converter protocol on its slot as the script says, and records each page query it
// receives as a line "query <text>".
//
// The script has one rule per line, fields separated by tabs; the path "*" matches every file,
// and the first rule of a kind that matches counts:
//   pages    <path> <count>          page count answered (default 1)
//   nopages  <path>                  the page query is recorded but never answered
//   progress <path> <p1,p2,...>      progress replies sent before the result
//   delay    <path> <ms>             pause before the result
//   result   <path> <code> [<third>] result code and third field (default: 0 and "<input>.out")
//   password <path> <password>       answers -6 (with the job's option) unless sent that password
//   silent   <path>                  never answers; ends when the program closes the channel
//   crash    <path>                  ends abruptly without a result
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "converter/instance/Channel.h"
#include "converter/job/Command.h"
#include "converter/job/Replies.h"
#include "converter/instance/StartupArgs.h"

namespace {

constexpr unsigned long kConnectPatienceMs = 10000;
constexpr unsigned long kSendPatienceMs = 10000;
constexpr unsigned long kQueryWaitMs = 100;
constexpr UINT kCrashExitCode = 0xC0000005;

std::string Environment(const char* name) {
  char value[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
  return length > 0 && length < MAX_PATH ? value : "";
}

std::string RecordPath() {
  const std::string path = Environment("LUMVEX_STANDIN_LOG");
  if (!path.empty()) return path;
  char own[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, own, MAX_PATH);
  const std::string exe = own;
  return exe.substr(0, exe.find_last_of('\\') + 1) + "standin-args.log";
}

// Several instances may write at once: the file is opened for appending and written in one call.
void Record(const std::string& line) {
  if (FILE* file = std::fopen(RecordPath().c_str(), "ab")) {
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

struct Script {
  std::vector<std::vector<std::string>> rules;

  // The fields after the path of the first rule of the kind for the path.
  std::optional<std::vector<std::string>> Find(const std::string& kind, const std::string& path) const {
    for (const auto& rule : rules) {
      if (rule.size() >= 2 && rule[0] == kind && (rule[1] == "*" || rule[1] == path))
        return std::vector<std::string>(rule.begin() + 2, rule.end());
    }
    return std::nullopt;
  }
};

Script ReadScript(const std::string& path) {
  Script script;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) script.rules.push_back(SplitTabs(line));
  }
  return script;
}

int FirstNumber(const std::optional<std::vector<std::string>>& fields, int fallback) {
  return fields && !fields->empty() ? std::atoi((*fields)[0].c_str()) : fallback;
}

int RunPageService(const Script& script) {
  if (!ConnectChannel(0, kConnectPatienceMs)) return 1;
  while (!ChannelClosed()) {
    const std::optional<std::string> text = NextText(kQueryWaitMs);
    if (!text) continue;
    Record("query " + *text);
    const std::optional<PageQuery> query = ParsePageQuery(*text);
    if (!query || script.Find("nopages", query->path)) continue;
    const int count = FirstNumber(script.Find("pages", query->path), 1);
    SendText(PageCountReply(query->verb, count, query->path), kSendPatienceMs);
  }
  DisconnectChannel();
  return 0;
}

void SendProgress(const Script& script, const ReplyKeys& keys, const std::string& input) {
  const auto steps = script.Find("progress", input);
  if (!steps || steps->empty()) return;
  const std::string& list = (*steps)[0];
  for (size_t start = 0; start <= list.size();) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    SendText(ProgressReply(keys.progress, std::atoi(list.substr(start, comma - start).c_str()), input),
             kSendPatienceMs);
    start = comma + 1;
  }
}

int RunJob(const Script& script, int slot, const std::string& command) {
  const std::optional<JobCommand> job = ParseJobCommand(command);
  if (!job || !ConnectChannel(slot, kConnectPatienceMs)) return 1;
  const ReplyKeys keys = ReplyKeysFor(job->verb);
  const std::string& input = job->input;
  if (script.Find("crash", input)) TerminateProcess(GetCurrentProcess(), kCrashExitCode);
  if (script.Find("silent", input)) {
    while (!ChannelClosed()) Sleep(kQueryWaitMs);
    return 0;
  }
  const auto password = script.Find("password", input);
  if (password && !password->empty() && job->password != (*password)[0]) {
    SendText(ResultReply(keys.result, kResultNeedsPassword, input, job->option), kSendPatienceMs);
    DisconnectChannel();
    return 0;
  }
  SendProgress(script, keys, input);
  Sleep(static_cast<DWORD>(FirstNumber(script.Find("delay", input), 0)));
  const auto result = script.Find("result", input);
  const int code = FirstNumber(result, kResultDone);
  const std::string third = result && result->size() >= 2 ? (*result)[1] : input + ".out";
  SendText(ResultReply(keys.result, code, input, third), kSendPatienceMs);
  DisconnectChannel();
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The raw command line: commands hold blanks and quotes as they are.
  const std::string arguments = ArgumentsOf(GetCommandLineA());
  Record(arguments);
  const std::string scriptPath = Environment("LUMVEX_STANDIN_SCRIPT");
  if (scriptPath.empty()) return 0;
  const Script script = ReadScript(scriptPath);
  const Startup startup = ParseStartup(arguments);
  switch (startup.mode) {
    case Startup::kPageService: return RunPageService(script);
    case Startup::kJob: return RunJob(script, startup.slot, startup.command);
    default: return 2;
  }
}
