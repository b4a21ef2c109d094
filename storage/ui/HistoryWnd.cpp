#include "storage/ui/HistoryWnd.h"

#include <memory>
#include <vector>

#include "dialogs/DialogHelpers.h"
#include "storage/HistoryRowTexts.h"
#include "storage/HistoryStore.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "toolkit/controls/List.h"
#include "dialogs/MessageBoxes.h"
#include "platform/ProcessStart.h"
#include "toolkit/drawing/Skin_win.h"

namespace {

const char kRowLayout[] = "listitem_history.xml";

void OpenInShell(const std::string& folder) { ShellOpen(folder); }

void SetLink(CControl* link, const HistoryLink& texts, int id) {
  if (!link) return;
  link->SetText(texts.text);
  link->SetToolTip(texts.toolTip);
  link->SetTag(static_cast<uintptr_t>(id));
}

}  // namespace

CHistoryWnd::CHistoryWnd(int family, FolderOpener openFolder)
    : CSkinDialog("UIHistoryWnd", "history.xml", CaptionVariant::ButtonOnly),
      m_family(family),
      m_openFolder(openFolder ? std::move(openFolder) : OpenInShell) {}

void CHistoryWnd::InitWindow() {
  auto* list = Find<CList>("list_history");
  std::vector<unsigned char> layout;
  if (!list || !skin::ReadFile(kRowLayout, layout)) return;
  // The row layout is read from the skin once and parsed per row: long histories open fast.
  const std::string rowLayout(layout.begin(), layout.end());
  for (const HistoryRow& record : SelectHistoryByType(std::to_string(m_family))) {
    AppendRow(*list, rowLayout, record);
  }
}

void CHistoryWnd::AppendRow(CList& list, const std::string& rowLayout, const HistoryRow& record) {
  std::unique_ptr<CControl> row = BuildLayoutFromText(rowLayout, nullptr);
  if (!row) return;
  const HistoryRowTexts texts = HistoryRowTextsOf(record);
  if (CControl* date = row->FindByName("date")) date->SetText(texts.date);
  SetLink(row->FindByName("infile"), texts.source, record.id);
  SetLink(row->FindByName("outfile"), texts.output, record.id);
  list.Add(std::move(row));
}

void CHistoryWnd::Notify(UiNotification& msg) {
  if (IsClickOn(msg, "closebtn")) Close(1);
  else if (IsClickOn(msg, "infile")) OpenFolderOf(*msg.sender, false);
  else if (IsClickOn(msg, "outfile")) OpenFolderOf(*msg.sender, true);
  else if (IsClickOn(msg, "btn_clear")) AskAndClear();
}

// The record is read again by its id, so the folder is that of the stored full path, not of
// the shortened text on the link.
void CHistoryWnd::OpenFolderOf(const CControl& link, bool output) {
  const HistoryRow record = SelectHistoryById(static_cast<int>(link.GetTag()));
  // The output link of an unfinished job is empty and opens nothing.
  if (output && !HasHistoryOutput(record)) return;
  const std::string folder = FolderToShow(output ? record.outputPath : record.sourcePath);
  if (!folder.empty()) m_openFolder(folder);
}

void CHistoryWnd::AskAndClear() {
  if (AskWithTip(m_hWnd, "清空提示?", "您确定要清空历史记录么?", "清空") != CMessageBox::kConfirmed) return;
  // The list empties only when the records are gone: a database held by another program keeps
  // both, rather than showing a history as cleared that the next opening shows again.
  if (!DeleteHistoryByType(m_family)) return;
  if (auto* list = Find<CList>("list_history")) list->RemoveAll();
}

void ShowHistoryWindow(HWND owner, int family, FolderOpener openFolder) {
  (new CHistoryWnd(family, std::move(openFolder)))->ShowModalOver(owner, CHistoryWnd::kTitle);
}
