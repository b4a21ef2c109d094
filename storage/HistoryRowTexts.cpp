#include "storage/HistoryRowTexts.h"

#include "platform/TextHelpers.h"

namespace {

// Head width in two-byte characters (16 bytes) and tail in characters.
constexpr size_t kHeadWidth = 8;
constexpr size_t kTailChars = 6;

}  // namespace

std::string ShortHistoryName(const std::string& name) { return ElideMiddle(name, kHeadWidth, kTailChars); }

bool HasHistoryOutput(const HistoryRow& row) { return row.isOk == "1"; }

HistoryRowTexts HistoryRowTextsOf(const HistoryRow& row) {
  HistoryRowTexts texts;
  texts.date = row.time;
  texts.source = {ShortHistoryName(row.sourceName), row.sourcePath};
  if (HasHistoryOutput(row)) texts.output = {ShortHistoryName(row.outputName), row.outputPath};
  return texts;
}

std::string FolderToShow(const std::string& path) {
  std::string folder = FolderOf(path, false);
  // "C:" alone names the drive's current folder, not its root, where a file of "C:\" lies.
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  return folder;
}
