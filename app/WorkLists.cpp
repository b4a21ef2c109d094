#include "app/WorkLists.h"

#include <shellapi.h>

#include "app/FileDialogs_win.h"
#include "dialogs/DialogHelpers.h"
#include "pipeline/OptionRules.h"
#include "pipeline/engine/ConversionEngine.h"
#include "pipeline/ui/JobRow.h"
#include "platform/FileSystem.h"
#include "platform/ProcessStart.h"
#include "platform/TextHelpers.h"
#include "toolkit/controls/List.h"
#include "toolkit/controls/TabLayout.h"

namespace {

// The files a folder search takes into each list.
const char* const kFolderPatterns[] = {
    ".pdf;",
    ".doc;.docx;.xls;.xlsx;.ppt;.pptx;.jpg;.jpge;.jpeg;.png;.bmp;.gif;.tif;.tiff;.dwg;",
    ".pdf;",
};
// The operations list while its chosen kind reads pictures as well.
constexpr const char* kOperPicturesPattern = ".pdf;.jpg;.jpge;.jpeg;.png;.bmp;.gif;.tif;.tiff;";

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

// The operations list takes pictures while its chosen kind reads them.
bool TakesPictures(const ShownList& shown) {
  return shown.list == FamilyNumber(ConversionFamily::operto) && OperKindTakesPictures(shown.operKind);
}

}  // namespace

// The engine lists the file and has the window make its row (AddRow), with these options.
void WorkLists::RegisterPdfToFile(int formatIndex, const std::string& path) {
  m_newRow = NewRowOptions{formatIndex, false, false};
  m_engine.Register(ConversionFamily::pdfto, path);
}

void WorkLists::RegisterToPdfFile(const std::string& path) {
  m_newRow = NewRowOptions{};
  m_engine.Register(ConversionFamily::topdf, path);
}

void WorkLists::RegisterOperFile(bool enablePreviousDown, bool disableNewDown, const std::string& operKind,
                                 const std::string& path) {
  m_newRow = NewRowOptions{0, enablePreviousDown, disableNewDown};
  m_engine.Register(ConversionFamily::operto, path, operKind);
}

bool WorkLists::RefusedWhileBusy(HWND owner, int list, const char* toast) {
  if (!m_engine.Busy(static_cast<ConversionFamily>(list))) return false;
  ShowToast(owner, toast, kToastLong);
  return true;
}

// One batch of paths into a list, in their order: list 0 gives them all one format, and list 2
// takes them for one kind and learns where the batch starts and ends.
void WorkLists::RegisterBatch(const ShownList& shown, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  for (size_t i = 0; i < paths.size(); ++i) {
    switch (static_cast<ConversionFamily>(shown.list)) {
      case ConversionFamily::pdfto: RegisterPdfToFile(shown.formatIndex, paths[i]); break;
      case ConversionFamily::topdf: RegisterToPdfFile(paths[i]); break;
      case ConversionFamily::operto:
        RegisterOperFile(i == 0, i + 1 == paths.size(), shown.operKind, paths[i]);
        break;
    }
  }
}

void WorkLists::AddFiles(const ShownList& shown) {
  if (RefusedWhileBusy(shown.owner, shown.list, kBusyAddFiles)) return;
  RegisterBatch(shown, ChooseFiles(shown.owner, shown.list, TakesPictures(shown), shown.modernDialogs));
}

void WorkLists::AddFolder(const ShownList& shown) {
  if (RefusedWhileBusy(shown.owner, shown.list, kBusyAddFolder)) return;
  const std::string folder = BrowseForFolder(shown.owner);
  if (!folder.empty()) AddFolderFiles(shown, folder);
}

// Every matching file below the folder, in the order the search meets them; extensions are
// compared exactly, so "A.PDF" stays out as registration would keep it out.
void WorkLists::AddFolderFiles(const ShownList& shown, const std::string& folder) {
  std::vector<std::string> paths;
  CollectFiles(folder, TakesPictures(shown) ? kOperPicturesPattern : kFolderPatterns[shown.list], paths);
  RegisterBatch(shown, paths);
}

// Dropped folders are taken as paths, not searched. The drop is always finished.
void WorkLists::OnDropFiles(const ShownList& shown, HDROP drop) {
  if (!RefusedWhileBusy(shown.owner, shown.list, kBusyAddFiles)) {
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char path[kMaxDroppedPath] = {};
      if (DragQueryFileA(drop, i, path, kMaxDroppedPath)) paths.push_back(path);
    }
    RegisterBatch(shown, paths);
  }
  DragFinish(drop);
}

void WorkLists::RemoveRow(HWND owner, CControl* button) {
  JobRow row = JobRow::OfButton(button);
  const int list = ListOfRow(m_lists, row.Control());
  if (list < 0 || RefusedWhileBusy(owner, list, kBusyRemove)) return;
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

void WorkLists::RemoveAllRows(const ShownList& shown) {
  const int list = shown.list;
  if (RefusedWhileBusy(shown.owner, list, kBusyClear)) return;
  if (m_lists[list].list) m_lists[list].list->RemoveAll();
  m_engine.UnlistAll(static_cast<ConversionFamily>(list));
  CTabLayout* holder = m_lists[list].holder;
  if (holder && holder->GetCurSel() != kEmptyListPage) holder->SelectItem(kEmptyListPage);
}

// Numbers follow positions from `from` on. In the operations list the first row cannot move up
// and the last cannot move down; nothing is enabled again here.
void WorkLists::Renumber(int list, int from) {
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
void WorkLists::ExchangeRows(CControl* button, bool withRowAbove) {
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

void WorkLists::OpenResult(CControl* button, bool folderOnly) {
  const std::string output = JobRow::OfButton(button).OutputPath();
  const std::string target = folderOnly ? FolderOf(output, false) : output;
  if (!target.empty()) ShellOpen(target);
}
