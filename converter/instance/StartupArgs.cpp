/*
 * Takes the raw command line, skips the quoted or unquoted program path, and reads the rest into a
 * Startup. Leading digits give the slot, and what follows one space is either the page-service
 * word or a job command.
 */
#include "converter/instance/StartupArgs.h"

namespace {

constexpr int kMaxSlots = 60;
const char kPageServiceWord[] = "page_num";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string ArgumentsOf(const std::string& commandLine) {
  size_t pos = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const size_t close = commandLine.find('"', 1);
    pos = close == std::string::npos ? commandLine.size() : close + 1;
  }
  while (pos < commandLine.size() && !IsBlank(commandLine[pos])) ++pos;
  while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
  return commandLine.substr(pos);
}

Startup ParseStartup(const std::string& arguments) {
  Startup startup;
  size_t pos = 0;
  int slot = 0;
  while (pos < arguments.size() && arguments[pos] >= '0' && arguments[pos] <= '9') {
    slot = slot * 10 + (arguments[pos] - '0');
    // Stops as soon as the slot would reach 60, so a long run of digits cannot overflow; "61 x" is
    // refused after reading 61.
    if (slot >= kMaxSlots) return startup;
    ++pos;
  }
  // Exactly one space separates the slot from what follows: the command keeps its own blanks.
  if (pos == 0 || pos >= arguments.size() || arguments[pos] != ' ') return startup;
  const std::string rest = arguments.substr(pos + 1);
  if (rest.empty()) return startup;
  startup.slot = slot;
  size_t end = rest.size();
  while (end > 0 && (IsBlank(rest[end - 1]) || rest[end - 1] == '\r' || rest[end - 1] == '\n'))
    --end;
  // Trailing blanks and line ends are ignored only for this match; a job command is stored
  // untrimmed.
  if (rest.compare(0, end, kPageServiceWord) == 0 && end == sizeof kPageServiceWord - 1) {
    startup.mode = Startup::kPageService;
  } else {
    startup.mode = Startup::kJob;
    startup.command = rest;
  }
  return startup;
}
