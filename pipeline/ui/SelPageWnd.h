// The page-range dialog: the first and last page of one row, or all pages, for that row or for
// every row of its list. The choice goes to the owner (the main window) with WM_PAGERANGE, which
// writes it into the rows' page-range buttons.
#pragma once

#include <string>

#include "pipeline/PageRangeChoice.h"
#include "dialogs/SkinDialog.h"

class CSelPageWnd : public CSkinDialog {
 public:
  static constexpr const char* kBadRangeToast = "请添写正确页数";

  CSelPageWnd(HWND owner, int rowIndex, int family, PageFieldTexts pages);

 protected:
  void InitWindow() override;
  void Notify(UiNotification& msg) override;

 private:
  // Sends the typed range (all pages or not) to the owner and closes; a bad range is told by a
  // toast, over the main window from "确定" and over the dialog from "全部页数".
  void Choose(bool allPages);
  std::string FieldText(const char* name);

  HWND m_owner;
  int m_rowIndex;
  int m_family;
  PageFieldTexts m_pages;
};

// Runs the dialog modally over `owner` on the calling (UI) thread.
void AskPageRange(HWND owner, int rowIndex, int family, const PageFieldTexts& pages);
