// A row's page range: its button opens the page-range dialog, seeded from the button's range or
// the row's page count, and the dialog's choice comes back as WM_PAGERANGE to be written into
// that row's button or into every button of the list.
#include "app/MorvaneWnd.h"

#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "pipeline/ui/SelPageWnd.h"

void CMorvaneWnd::OpenPageRangeDialog(CControl* button) {
  const int family = CurrentList();
  const JobRow row = JobRow::OfButton(button);
  CList* list = m_lists[family].list;
  // Only a row of the shown list has a button to press; anything else is not a row of ours.
  const int index = list && row ? list->GetItemIndex(row.Control()) : -1;
  if (index < 0) return;
  AskPageRange(m_hWnd, index, family, InitialPageFields(row.PageRange(), row.PageText()));
}

void CMorvaneWnd::ApplyPageRange(const PageRangeRecord& record) {
  if (record.family < 0 || record.family >= kFamilyCount) return;
  CList* list = m_lists[record.family].list;
  if (!list) return;
  const std::string text = PageRangeText(record);
  if (record.applyToAll) {
    for (int i = 0; i < list->GetCount(); ++i) JobRow(list->GetItemAt(i)).SetPageRange(text);
  } else if (CControl* row = list->GetItemAt(record.rowIndex)) {
    JobRow(row).SetPageRange(text);
  }
}
