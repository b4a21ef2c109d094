// The three work lists: files come in through the file dialogs, a folder or a drop, rows go out
// one by one or all at once, rows of the operations list change places, and finished rows open
// their result. Lists being converted refuse additions and removals.
#include "app/MorvaneWnd.h"

#include <shellapi.h>

#include "dialogs/DialogHelpers.h"
#include "app/FileDialogs_win.h"
#include "platform/FileSystem.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "platform/ProcessStart.h"
#include "toolkit/controls/TabLayout.h"
#include "platform/TextHelpers.h"

namespace {

// The files a folder search takes into each list.
const char* const kFolderPatterns[] = {
    ".pdf;",
    ".doc;.docx;.xls;.xlsx;.ppt;.pptx;.jpg;.jpge;.jpeg;.png;.bmp;.gif;.tif;.tiff;.dwg;",
    ".pdf;",
};

constexpr const char* kBusyAddFiles = "文件处理中,不能进行添加文件!";
constexpr const char* kBusyAddFolder = "文件处理中,不能进行添加目录!";
constexpr const char* kBusyRemove = "文件处理中,不能移除文件!";
constexpr const char* kBusyClear = "文件处理中,不能进行清空文件!";

constexpr int kEmptyListPage = 0;
constexpr UINT kMaxDroppedPath = MAX_PATH;

// The list a row belongs to, by its list control; -1 when it is in none of them.
template <class Lists>
int ListOfRow(const Lists& lists, const CControl* row) {
  for (int list = 0; list < static_cast<int>(lists.size()); ++list) {
    if (row && lists[list].list && row->GetParent() == lists[list].list) return list;
  }
  return -1;
}

}  // namespace

// The engine lists the file and has the window make its row (AddRow), with these options.
void CMorvaneWnd::RegisterPdfToFile(int formatIndex, const std::string& path) {
  m_newRow = NewRowOptions{formatIndex, false, false};
  m_engine.Register(ConversionFamily::pdfto, path);
}

void CMorvaneWnd::RegisterToPdfFile(const std::string& path) {
  m_newRow = NewRowOptions{};
  m_engine.Register(ConversionFamily::topdf, path);
}

void CMorvaneWnd::RegisterOperFile(bool enablePreviousDown, bool disableNewDown, const std::string& path) {
  m_newRow = NewRowOptions{0, enablePreviousDown, disableNewDown};
  m_engine.Register(ConversionFamily::operto, path);
}

bool CMorvaneWnd::RefusedWhileBusy(int list, const char* toast) {
  if (!m_engine.Busy(static_cast<ConversionFamily>(list))) return false;
  ShowToast(m_hWnd, toast, kToastLong);
  return true;
}

// One batch of paths into a list, in their order: the format of list 0 is read once, and list 2
// learns where the batch starts and ends.
void CMorvaneWnd::RegisterBatch(int list, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const int formatIndex = list == FamilyNumber(ConversionFamily::pdfto) ? SelectedFormatIndex() : 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    switch (static_cast<ConversionFamily>(list)) {
      case ConversionFamily::pdfto: RegisterPdfToFile(formatIndex, paths[i]); break;
      case ConversionFamily::topdf: RegisterToPdfFile(paths[i]); break;
      case ConversionFamily::operto: RegisterOperFile(i == 0, i + 1 == paths.size(), paths[i]); break;
    }
  }
}

void CMorvaneWnd::AddFiles() {
  const int list = CurrentList();
  if (RefusedWhileBusy(list, kBusyAddFiles)) return;
  RegisterBatch(list, ChooseFiles(m_hWnd, list, m_modernDialogs));
}

void CMorvaneWnd::AddFolder() {
  const int list = CurrentList();
  if (RefusedWhileBusy(list, kBusyAddFolder)) return;
  const std::string folder = BrowseForFolder(m_hWnd);
  if (!folder.empty()) AddFolderFiles(list, folder);
}

// Every matching file below the folder, in the order the search meets them; extensions are
// compared exactly, so "A.PDF" stays out as registration would keep it out.
void CMorvaneWnd::AddFolderFiles(int list, const std::string& folder) {
  std::vector<std::string> paths;
  CollectFiles(folder, kFolderPatterns[list], paths);
  RegisterBatch(list, paths);
}

// Dropped folders are taken as paths, not searched. The drop is always finished.
void CMorvaneWnd::OnDropFiles(HDROP drop) {
  const int list = CurrentList();
  if (!RefusedWhileBusy(list, kBusyAddFiles)) {
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[kMaxDroppedPath] = {};
      if (DragQueryFileA(drop, i, path, kMaxDroppedPath)) paths.push_back(path);
    }
    RegisterBatch(list, paths);
  }
  DragFinish(drop);
}

void CMorvaneWnd::RemoveRow(CControl* button) {
  JobRow row = JobRow::OfButton(button);
  const int list = ListOfRow(m_lists, row.Control());
  if (list < 0 || RefusedWhileBusy(list, kBusyRemove)) return;
  CList* control = m_lists[list].list;
  const int index = control->GetItemIndex(row.Control());
  // The row leaves the list now and is destroyed after this message, so it can still be read.
  control->Remove(row.Control());
  const bool empty = control->GetCount() == 0;
  m_engine.Unlist(static_cast<ConversionFamily>(list), row.FilePath(), empty);
  if (empty) {
    if (m_lists[list].holder) m_lists[list].holder->SelectItem(kEmptyListPage);
  } else {
    Renumber(list, index);
  }
}

void CMorvaneWnd::RemoveAllRows() {
  const int list = CurrentList();
  if (RefusedWhileBusy(list, kBusyClear)) return;
  if (m_lists[list].list) m_lists[list].list->RemoveAll();
  m_engine.UnlistAll(static_cast<ConversionFamily>(list));
  CTabLayout* holder = m_lists[list].holder;
  if (holder && holder->GetCurSel() != kEmptyListPage) holder->SelectItem(kEmptyListPage);
}

// Numbers follow positions from `from` on. In the operations list the first row cannot move up
// and the last cannot move down; nothing is enabled again here.
void CMorvaneWnd::Renumber(int list, int from) {
  CList* control = m_lists[list].list;
  if (!control) return;
  const int count = control->GetCount();
  for (int i = from; i < count; ++i) {
    JobRow row(control->GetItemAt(i));
    row.SetNumber(i + 1);
    if (list != FamilyNumber(ConversionFamily::operto)) continue;
    if (i == 0) row.EnableMoveUp(false);
    if (i == count - 1) row.EnableMoveDown(false);
  }
}

// The rows stay where they are with their numbers, tags, passwords and results; their files,
// page counts, ranges and progress change places, and the registry follows the files.
void CMorvaneWnd::ExchangeRows(CControl* button, bool withRowAbove) {
  JobRow row = JobRow::OfButton(button);
  const int list = ListOfRow(m_lists, row.Control());
  if (list < 0) return;
  CList* control = m_lists[list].list;
  const int index = control->GetItemIndex(row.Control());
  const int other = withRowAbove ? index - 1 : index + 1;
  if (other < 0 || other >= control->GetCount()) return;
  JobRow neighbour(control->GetItemAt(other));
  const RowValues mine = row.Values(), theirs = neighbour.Values();
  m_engine.SwapListed(static_cast<ConversionFamily>(list), mine.filePath, theirs.filePath);
  row.SetValues(theirs);
  neighbour.SetValues(mine);
}

void CMorvaneWnd::OpenResult(CControl* button, bool folderOnly) {
  const std::string output = JobRow::OfButton(button).OutputPath();
  const std::string target = folderOnly ? FolderOf(output, false) : output;
  if (!target.empty()) ShellOpen(target);
}
