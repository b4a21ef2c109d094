// Starting a conversion: the rows of a family's list become converter commands in the send
// queue, each single-file job gets its history record, and the family shows it is busy until
// the last result has come back.
#include "MorvaneWnd.h"

#include "Catalogue.h"
#include "HistoryStore.h"
#include "JobRow.h"
#include "List.h"
#include "OptionRules.h"
#include "OutputFolderSettings.h"
#include "ProgramLog.h"
#include "StartPlan.h"

namespace {

constexpr const char* kMergeKind = "merge";

void ResetProgress(JobRow row) {
  row.SetProgress(0, "0%");
  row.SetProgressTextColour(kDarkTextColour);
}

}  // namespace

std::vector<RowJobValues> CMorvaneWnd::RowJobValuesOf(int list) {
  std::vector<RowJobValues> values;
  CList* control = m_lists[list].list;
  if (!control) return values;
  for (int i = 0; i < control->GetCount(); ++i) {
    const JobRow row(control->GetItemAt(i));
    values.push_back({row.FilePath(), row.Password(), row.PageRange(), OutputFormatText(row.FormatIndex())});
  }
  return values;
}

std::string CMorvaneWnd::StartKind(ConversionFamily family) const {
  const auto selected = [this](const char* option) { return IsSelected(option); };
  switch (family) {
    case ConversionFamily::topdf: return TopdfKind(selected);
    case ConversionFamily::operto: return OpertoKind(selected);
    default: return std::string();
  }
}

void CMorvaneWnd::StartConversion(int list) {
  ConversionFamily family;
  if (!FamilyFromNumber(list, family) || m_pipeline.families[list].BusyFlag) return;
  const std::string kind = StartKind(family);
  if (kind == kMergeKind) {
    // The merge job is built by the merge worker, which can ask for passwords first.
    MainLog()->warn("a PDF merge cannot be started yet");
    return;
  }
  FamilyBook<CControl>& book = m_pipeline.families[list];
  ShowFamilyBusy(list, true);
  book.BeginStart();
  const std::string folder = JobOutputFolder(ReadOutputFolderSetting(m_ini, list));
  const StartPlan plan = PlanSingleFileStart(family, kind, RowJobValuesOf(list), folder);
  CList* control = m_lists[list].list;
  for (int row : plan.resetRows) ResetProgress(JobRow(control->GetItemAt(row)));
  for (const PlannedJob& job : plan.jobs) {
    // Counted before it is queued, so that its result cannot arrive first.
    book.AddJob();
    m_pipeline.SendQueue.Push(job.command);
    InsertHistory(job.history);
  }
  if (book.EndStartIfNothingQueued()) ShowFamilyBusy(list, false);
}
