/*
 * Collects timestamped startup phases in memory and writes them once, as "phase=counter" lines, to
 * the file named by the LUMVEX_STARTUP_MARKS environment variable. Without that variable both
 * calls do nothing. Marks made after the write are dropped.
 */
#include "platform/StartupMarks_win.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kMarksVariable = "LUMVEX_STARTUP_MARKS";

struct Marks {
  std::string file;
  // Phase names are stored as pointers, so the texts must stay valid until WriteStartupMarks runs.
  std::vector<std::pair<const char*, LONGLONG>> phases;
  bool written = false;
};

// Read once, at the first mark: whether the benchmark asked for the notes, and where.
Marks& TheMarks() {
  // Allocated once and never destroyed. The static initialisation runs the lambda only once, even
  // when the first calls come from several threads.
  static Marks* marks = [] {
    auto* made = new Marks;
    char path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(kMarksVariable, path, sizeof path);
    // A value too long for the buffer makes the call return the size it needs (at least sizeof
    // path). The file name then stays empty and the marks stay off.
    if (length > 0 && length < sizeof path) made->file = path;
    return made;
  }();
  return *marks;
}

}  // namespace

void MarkStartupPhase(const char* phase) {
  Marks& marks = TheMarks();
  if (marks.file.empty() || marks.written) return;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // The values are raw QueryPerformanceCounter ticks and are not converted to time.
  marks.phases.emplace_back(phase, now.QuadPart);
}

void WriteStartupMarks() {
  Marks& marks = TheMarks();
  if (marks.file.empty() || marks.written) return;
  // Set before writing, so later calls do nothing even when the file cannot be opened.
  marks.written = true;
  std::string text;
  for (const auto& phase : marks.phases) text += std::string(phase.first) + "=" + std::to_string(phase.second) + "\n";
  HANDLE file =
      CreateFileA(marks.file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}
