// Turning a family's rows into the jobs of one start: the converter command of each row and
// its history record, decided from the values the rows show, as data.
#pragma once

#include <string>
#include <vector>

#include "pipeline/ConversionFamily.h"
#include "storage/HistoryStore.h"
#include "pipeline/ListFile.h"
#include "storage/OutputFolderSettings.h"
#include "pipeline/RowChange.h"

// What a start reads from one row.
struct RowJobValues {
  std::string path;
  std::string password;
  std::string pageRange;   // the page-range button's text
  std::string formatText;  // the output format of a PDF-to-other row; empty elsewhere
};

struct PlannedJob {
  int row;  // the row's position in its list
  std::string command;
  HistoryEntry history;
};

struct StartPlan {
  std::vector<int> resetRows;  // rows whose progress starts again from 0 %
  std::vector<PlannedJob> jobs;
};

// A row whose job starts again shows 0 % in the dark colour.
RowChange ProgressResetChange();

// "全部" becomes the converter's "0-0"; any other range goes as it is.
std::string CommandPageRange(const std::string& buttonText);

// One job per row, in list order. PDF-to-other rows send their own format; the other families
// send the start's kind, and an operations start leaves out (without resetting) the rows whose
// file type the kind does not take. Rows without a path are reset but send nothing.
StartPlan PlanSingleFileStart(ConversionFamily family, const std::string& kind,
                              const std::vector<RowJobValues>& rows, const std::string& outputFolder);

// The inputs of a job over all rows (images into one PDF, PDF merge): every row with a path, in
// list order.
struct ListJobInputs {
  std::vector<int> resetRows;
  std::vector<std::string> paths;
  std::vector<std::string> ranges;
  std::vector<std::string> passwords;
  std::string outputFolder;  // with its final "\"; the chosen folder, else the first file's
};

// The operations kind that merges all rows into one PDF.
constexpr const char* kMergeKind = "merge";

ListJobInputs CollectListJob(const std::vector<RowJobValues>& rows, const OutputFolderSetting& setting);

// The command of a list job: its list file, whose digest travels in the password field.
std::string ListJobCommand(const std::string& verb, const std::string& kind, const ListFile& file,
                           const std::string& outputFolder);
