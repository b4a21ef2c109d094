/*
 * Runs the page-range dialog for one row. InitWindow fills the two fields from the row's texts.
 * Both the OK and all-pages buttons parse the fields and, on a valid range, send a record to the
 * owner and close. The close button closes with 1 and sends nothing.
 */
#include "pipeline/ui/SelPageWnd.h"

#include "dialogs/DialogHelpers.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/controls/Option.h"
#include "platform/WindowMessages.h"

CSelPageWnd::CSelPageWnd(HWND owner, int rowIndex, int family, PageFieldTexts pages)
    : CSkinDialog("UISelPageWnd", "selpage.xml", CaptionVariant::ButtonOnly),
      m_owner(owner),
      m_rowIndex(rowIndex),
      m_family(family),
      m_pages(std::move(pages)) {}

void CSelPageWnd::InitWindow() {
  SetControlText("edt_start", m_pages.first);
  SetControlText("edt_end", m_pages.last);
}

void CSelPageWnd::Notify(UiNotification& msg) {
  if (IsClickOn(msg, "btn_ok")) Choose(false);
  else if (IsClickOn(msg, "btn_allpages")) Choose(true);
  else if (IsClickOn(msg, "closebtn")) Close(1);
}

std::string CSelPageWnd::FieldText(const char* name) {
  const auto* edit = Find<CEdit>(name);
  return edit ? edit->GetText() : std::string();
}

void CSelPageWnd::Choose(bool allPages) {
  // All pages still needs parsable fields: when ReadPageFields gives nothing, neither button
  // sends.
  const std::optional<PageBounds> pages = ReadPageFields(FieldText("edt_start"), FieldText("edt_end"));
  if (!pages) {
    if (allPages) return ShowToast(m_hWnd, kBadRangeToast);
    ::SendMessageA(m_owner, WM_SHOWTOAST, 0, reinterpret_cast<LPARAM>(kBadRangeToast));
    return;
  }
  const auto* applyToAll = Find<COption>("opt_allfileisit");
  PageRangeRecord record;
  record.family = m_family;
  record.rowIndex = m_rowIndex;
  record.firstPage = pages->first;
  record.lastPage = pages->last;
  // The flags go as 1 or 0; the family also travels in lParam.
  record.applyToAll = applyToAll && applyToAll->IsSelected() ? 1 : 0;
  record.allPages = allPages ? 1 : 0;
  // Sent, not posted: the record lives on this stack until the main window has applied it.
  ::SendMessageA(m_owner, WM_PAGERANGE, reinterpret_cast<WPARAM>(&record), m_family);
  Close(0);
}

// The pointer is not held here once ShowModalOver has it.
void AskPageRange(HWND owner, int rowIndex, int family, const PageFieldTexts& pages) {
  (new CSelPageWnd(owner, rowIndex, family, pages))->ShowModalOver(owner, "选择要转换的页面");
}
