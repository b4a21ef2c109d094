// What a history record shows in the history window: its date, and a link for its source and
// one for its output, each a shortened name with the full path as its tooltip. Also the folder
// a link opens. Nothing here needs the Windows API.
#pragma once

#include <string>

#include "storage/HistoryStore.h"

struct HistoryLink {
  std::string text;     // the file name, elided in the middle when long
  std::string toolTip;  // the full path
};

struct HistoryRowTexts {
  std::string date;
  HistoryLink source;
  HistoryLink output;  // empty unless the job succeeded
};

// A file name as the list shows it: up to about 16 bytes of its beginning, "***" and its last 6
// characters, never cutting a two-byte character.
std::string ShortHistoryName(const std::string& name);

HistoryRowTexts HistoryRowTextsOf(const HistoryRow& row);

// True when the converter reported the job successful, so its output fields mean something.
bool HasHistoryOutput(const HistoryRow& row);

// The folder that holds `path`, for the file manager; empty when there is nothing to open.
std::string FolderToShow(const std::string& path);
