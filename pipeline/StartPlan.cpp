/*
 * Turns the values that rows show into the data of one start, without touching rows or queues.
 * PlanSingleFileStart makes a converter command and a history entry for each row. CollectListJob
 * gathers parallel path, range and password lists for a job over all rows, and ListJobCommand
 * formats that job's command. Every page range goes through CommandPageRange. The engine then
 * resets the listed rows and queues the commands.
 */
#include "pipeline/StartPlan.h"

#include "pipeline/Catalogue.h"
#include "pipeline/OptionRules.h"
#include "pipeline/PipelineState.h"
#include "pipeline/Protocol.h"
#include "platform/TextHelpers.h"

RowChange ProgressResetChange() {
  RowChange change;
  change.progressValue = 0;
  change.progressText = "0%";
  change.progressTextColour = kDarkTextColour;
  return change;
}

std::string CommandPageRange(const std::string& buttonText) {
  // The literal is the same text as kAllPagesText; if one changes without the other, an all-pages
  // button's text reaches the converter unchanged.
  return ReplaceAll(buttonText, "全部", kAllPagesRange);
}

StartPlan PlanSingleFileStart(ConversionFamily family, const std::string& kind,
                              const std::vector<RowJobValues>& rows, const std::string& outputFolder) {
  const FamilyInfo& info = FamilyInfoOf(family);
  StartPlan plan;
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowJobValues& row = rows[i];
    // These rows are skipped before resetRows, so they keep their progress.
    if (family == ConversionFamily::operto && !OperKindTakesRow(kind, ExtensionOfPath(row.path))) continue;
    const int index = static_cast<int>(i);
    plan.resetRows.push_back(index);
    // A row without a path is reset but sends no command.
    if (row.path.empty()) continue;
    const std::string& option = family == ConversionFamily::pdfto ? row.formatText : kind;
    plan.jobs.push_back({index,
                         FormatCommand(info.commandVerb, index, FormatTarget(row.path, outputFolder),
                                       CommandPageRange(row.pageRange), row.password, option),
                         HistoryEntry{row.path, FileNameOf(row.path), "", "", info.historyType}});
  }
  return plan;
}

ListJobInputs CollectListJob(const std::vector<RowJobValues>& rows, const OutputFolderSetting& setting) {
  ListJobInputs inputs;
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowJobValues& row = rows[i];
    inputs.resetRows.push_back(static_cast<int>(i));
    // A row without a path would shift the ranges and passwords of the rows after it.
    if (row.path.empty()) continue;
    inputs.paths.push_back(row.path);
    inputs.ranges.push_back(CommandPageRange(row.pageRange));
    inputs.passwords.push_back(row.password);
    // The folder is fixed once, by the first row with a path: the custom folder if one is set and
    // non-empty, else that file's own folder.
    if (inputs.outputFolder.empty()) {
      inputs.outputFolder = setting.custom ? setting.folder : std::string();
      if (inputs.outputFolder.empty()) inputs.outputFolder = FolderOf(row.path, false);
    }
  }
  // With no row that has a path, the folder stays empty and gets no separator.
  if (!inputs.outputFolder.empty()) inputs.outputFolder += "\\";
  return inputs;
}

std::string ListJobCommand(const std::string& verb, const std::string& kind, const ListFile& file,
                           const std::string& outputFolder) {
  // The per-file ranges and passwords travel in the list file, so the command itself asks for all
  // pages.
  return FormatCommand(verb, 0, FormatTarget(file.path, outputFolder), kAllPagesRange, file.digest, kind);
}
