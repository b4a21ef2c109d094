// Starting a conversion: the rows of a family's list become converter commands in the send
// queue, each single-file job gets its history record, and the family shows it is busy until
// the last result has come back.
#include "MorvaneWnd.h"

#include <algorithm>
#include <iterator>

#include "Catalogue.h"
#include "DialogHelpers.h"
#include "HistoryStore.h"
#include "JobRow.h"
#include "LibreOffice.h"
#include "List.h"
#include "OptionRules.h"
#include "OutputFolderSettings.h"
#include "ProgramLog.h"
#include "Protocol.h"
#include "StartPlan.h"
#include "TextHelpers.h"

namespace {

constexpr const char* kImagesIntoOneKind = "imgall";
constexpr const char* kNoLibreOfficeToast = "请安装 LibreOffice 以转换 Office";

// The converter hands these files to LibreOffice under the Word, Excel and PowerPoint kinds.
bool GoesToLibreOffice(const std::string& kind, const std::string& path) {
  static const char* const kKinds[] = {"word", "excel", "ppt"};
  static const char* const kExtensions[] = {"doc", "docx", "xls", "xlsx", "ppt", "pptx", "dwg"};
  const std::string extension = ExtensionOf(FileNameOf(path));
  const auto listed = [](const auto& list, const std::string& text) {
    return std::find(std::begin(list), std::end(list), text) != std::end(list);
  };
  return listed(kKinds, kind) && listed(kExtensions, extension);
}

void ResetProgress(JobRow row) { row.Apply(ProgressResetChange()); }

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
  FamilyBook<CControl>& book = m_pipeline.families[list];
  ShowFamilyBusy(list, true);
  book.BeginStart();
  // The merge job is built by the merge worker, which may ask for passwords first; the family
  // stays busy meanwhile.
  if (kind == kMergeKind) {
    m_pipeline.MergeRequested = true;
    return;
  }
  if (kind == kImagesIntoOneKind) QueueImagesIntoOne(list);
  else QueueSingleFileJobs(list, family, kind);
  if (family == ConversionFamily::topdf) TellIfLibreOfficeMissing(list, kind);
  if (book.EndStartIfNothingQueued()) ShowFamilyBusy(list, false);
}

// The converter fails Office files at once without LibreOffice; the user learns why, once per
// run of the program.
void CMorvaneWnd::TellIfLibreOfficeMissing(int list, const std::string& kind) {
  if (m_libreOfficeToldMissing) return;
  const std::vector<RowJobValues> rows = RowJobValuesOf(list);
  const bool needed = std::any_of(rows.begin(), rows.end(), [&](const RowJobValues& row) {
    return GoesToLibreOffice(kind, row.path);
  });
  if (!needed || !FindLibreOffice(m_ini.ReadString(kLibreOfficePathKey, "")).empty()) return;
  m_libreOfficeToldMissing = true;
  MainLog()->warn("LibreOffice is not installed: Office files cannot be converted");
  ShowToast(m_hWnd, kNoLibreOfficeToast, kToastLong);
}

void CMorvaneWnd::QueueSingleFileJobs(int list, ConversionFamily family, const std::string& kind) {
  FamilyBook<CControl>& book = m_pipeline.families[list];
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
}

// One job for all rows, through a list file; it has no history record of its own.
void CMorvaneWnd::QueueImagesIntoOne(int list) {
  const ListJobInputs inputs = CollectListJob(RowJobValuesOf(list), ReadOutputFolderSetting(m_ini, list));
  CList* control = m_lists[list].list;
  for (int row : inputs.resetRows) ResetProgress(JobRow(control->GetItemAt(row)));
  QueueListJob(list, "topdf", kImagesIntoOneKind, inputs);
}

// Any thread: the list file of a job over all rows, and its command in the send queue. False
// when nothing was queued.
bool CMorvaneWnd::QueueListJob(int list, const char* verb, const char* kind, const ListJobInputs& inputs) {
  if (inputs.paths.empty()) return false;
  const std::optional<ListFile> file = WriteListFile(verb, inputs.paths, inputs.ranges, inputs.passwords, kind);
  // Without its list file the converter could only fail the job: nothing is queued.
  if (!file) {
    MainLog()->error("the list file of a job could not be written");
    return false;
  }
  m_pipeline.families[list].AddJob();
  m_pipeline.SendQueue.Push(ListJobCommand(verb, kind, *file, inputs.outputFolder));
  return true;
}

// The row keeps the password for later starts; range and output folder are read afresh. The
// job is still counted from its first start, so the family's count does not change.
void CMorvaneWnd::ResubmitWithPassword(const PasswordRecord& record) {
  const std::optional<ResubmitFamily> family = ResubmitFamilyOf(record.key);
  if (!family) return;
  CControl* found = m_pipeline.families[family->family].registry.Find(record.inputPath);
  if (!found) return;
  JobRow row(found);
  row.SetPassword(record.password);
  const std::string path = row.FilePath();
  if (path.empty()) return;
  const std::string folder = JobOutputFolder(ReadOutputFolderSetting(m_ini, family->family));
  m_pipeline.SendQueue.Push(FormatResubmission(family->verb, FormatTarget(path, folder),
                                               CommandPageRange(row.PageRange()), record.password, record.option));
}
