#include "StartPlan.h"

#include "Catalogue.h"
#include "OptionRules.h"
#include "Protocol.h"
#include "TextHelpers.h"

std::string CommandPageRange(const std::string& buttonText) {
  return ReplaceAll(buttonText, "全部", kAllPagesRange);
}

StartPlan PlanSingleFileStart(ConversionFamily family, const std::string& kind,
                              const std::vector<RowJobValues>& rows, const std::string& outputFolder) {
  const FamilyInfo& info = FamilyInfoOf(family);
  StartPlan plan;
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowJobValues& row = rows[i];
    if (family == ConversionFamily::operto && !OperKindTakesRow(kind, ExtensionOfPath(row.path))) continue;
    const int index = static_cast<int>(i);
    plan.resetRows.push_back(index);
    if (row.path.empty()) continue;
    const std::string& option = family == ConversionFamily::pdfto ? row.formatText : kind;
    plan.jobs.push_back({index,
                         FormatCommand(info.commandVerb, index, FormatTarget(row.path, outputFolder),
                                       CommandPageRange(row.pageRange), row.password, option),
                         HistoryEntry{row.path, FileNameOf(row.path), "", "", info.historyType}});
  }
  return plan;
}
