// The merge of all rows of the operations list into one PDF, built on the merge worker: a file
// that is or looks encrypted and has no password yet is asked for one first, then all files go
// to the converter as one job through a list file.
#include "MorvaneWnd.h"

#include "JobRow.h"
#include "List.h"
#include "MergePasswords.h"
#include "OutputFolderSettings.h"
#include "PassWordWnd.h"

// One row of the operations list as the merge worker sees it, read on the UI thread.
struct CMorvaneWnd::MergeRowRead {
  int index = 0;
  bool found = false;  // false past the last row
  RowJobValues values;
  std::string pageText;
};

void CMorvaneWnd::BuildMergeJob() {
  const int list = FamilyNumber(ConversionFamily::operto);
  FamilyBook<CControl>& book = m_pipeline.families[list];
  std::vector<RowJobValues> rows;
  for (MergeRowRead read; ReadMergeRow(read); ++read.index) {
    RowJobValues& row = read.values;
    RowChange change = ProgressResetChange();
    if (MergeRowNeedsPassword(read.pageText, row.password, [&row] { return ContainsEncryptMarker(row.path); })) {
      row.password = AskRowPassword(read.index, row.path);
      change.password = row.password;
    }
    book.registry.WithRow(row.path, [&](CControl* control) { PostRowChange(control, change); });
    rows.push_back(row);
  }
  // A program on its way out sends no job made of the rows it could still read.
  if (!m_pipeline.running) return;
  const bool queued = QueueListJob(list, "operto", kMergeKind, CollectListJob(rows, ReadOutputFolderSetting(m_ini, list)));
  if (!queued && book.EndStartIfNothingQueued()) FamilyIdle(ConversionFamily::operto);
}

// Rows are read where they live, on the UI thread, one at a time: a page count that arrives
// while the user answers for an earlier row still counts for the later ones. False past the last
// row, and when the window has gone.
bool CMorvaneWnd::ReadMergeRow(MergeRowRead& read) {
  read.found = false;
  if (!m_pipeline.running) return false;
  ::SendMessageA(m_hWnd, kReadMergeRowMessage, reinterpret_cast<WPARAM>(&read), 0);
  return read.found;
}

void CMorvaneWnd::OnReadMergeRow(MergeRowRead& read) {
  CList* control = m_lists[FamilyNumber(ConversionFamily::operto)].list;
  if (!control || read.index < 0 || read.index >= control->GetCount()) return;
  const JobRow row(control->GetItemAt(read.index));
  read.values = {row.FilePath(), row.Password(), row.PageRange(), std::string()};
  read.pageText = row.PageText();
  read.found = true;
}

// The dialog runs modally on the merge worker; closing it answers the placeholder.
std::string CMorvaneWnd::AskRowPassword(int index, const std::string& path) {
  char answer[kPasswordBufferBytes] = {};
  AskPassword(m_hWnd, index, answer, path);
  return answer;
}
