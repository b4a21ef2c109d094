#include "app/PageRanges.h"

#include "pipeline/ui/JobRow.h"
#include "pipeline/ui/SelPageWnd.h"
#include "toolkit/controls/List.h"

void OpenPageRangeDialog(HWND owner, CList* list, int family, CControl* button) {
  const JobRow row = JobRow::OfButton(button);
  // Only a row of the shown list has a button to press; anything else is not a row of ours.
  const int index = list && row ? list->GetItemIndex(row.Control()) : -1;
  if (index < 0) return;
  AskPageRange(owner, index, family, InitialPageFields(row.PageRange(), row.PageText()));
}

void ApplyPageRange(CList* list, const PageRangeRecord& record) {
  if (!list) return;
  const std::string text = PageRangeText(record);
  if (record.applyToAll) {
    for (int i = 0; i < list->GetCount(); ++i) JobRow(list->GetItemAt(i)).SetPageRange(text);
  } else if (CControl* row = list->GetItemAt(record.rowIndex)) {
    JobRow(row).SetPageRange(text);
  }
}
