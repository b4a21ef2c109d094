// Moving around the main window: the function tabs, the sub-kinds and output formats of the
// PDF-to-other tab, the output-folder controls of each tab, the title bar's menu and toasts.
#include "app/MorvaneWnd.h"

#include "toolkit/controls/AnimationTabLayout.h"
#include "toolkit/controls/Combo.h"
#include "storage/DataFolder.h"
#include "dialogs/DialogHelpers.h"
#include "app/FileDialogs_win.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "pipeline/OptionRules.h"
#include "storage/OutputFolderSettings.h"
#include "platform/ProcessStart.h"
#include "ServiceConfig.h"

namespace {

// The output-folder controls of each work area: the choice box, the row shown for a folder of
// the user's own, the folder's text and the button that picks it.
struct OutputFolderControls {
  const char* choiceBox;
  const char* folderRow;
  const char* folderText;
};

const OutputFolderControls kOutputFolders[] = {
    {"pdf_comboSavePath", "pdf_houtpath", "pdf_outpath"},
    {"topdf_comboSavePath", "topdf_houtpath", "topdf_outpath"},
    {"other_comboSavePath", "other_houtpath", "other_outpath"},
};

constexpr int kSameFolderItem = 0;
constexpr int kOwnFolderItem = 1;

}  // namespace

int CMorvaneWnd::SelectedFormatIndex() const {
  return ::SelectedFormatIndex([this](const char* option) { return IsSelected(option); });
}

void CMorvaneWnd::ShowFunctionTab(int page) {
  if (m_tabSwitch) m_tabSwitch->SelectItem(page);
}

// A main format option shows its page of output formats; a format option alone changes the
// rows' format.
void CMorvaneWnd::ChooseFormatGroup(const std::string& option) {
  const int page = FormatPageOf(option);
  if (page >= 0) {
    if (m_formatTabs) m_formatTabs->SelectItem(page);
    ApplyFormatIndex(ChosenFormatIndex(option, [this](const char* name) { return IsSelected(name); }));
    return;
  }
  const int index = FormatOptionIndex(option);
  if (index >= 0) ApplyFormatIndex(index);
}

// Every row of the PDF-to-other list follows, converted or not.
void CMorvaneWnd::ApplyFormatIndex(int index) {
  CList* list = m_lists[FamilyNumber(ConversionFamily::pdfto)].list;
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) JobRow(list->GetItemAt(i)).SetFormatIndex(index, true);
}

void CMorvaneWnd::OnOutputFolderChoice(int area, int item) {
  if (item != kSameFolderItem && item != kOwnFolderItem) return;
  if (CControl* row = m_pm.FindControl(kOutputFolders[area].folderRow)) row->SetVisible(item == kOwnFolderItem);
  m_ini.WriteBool(OutputFolderKeysOf(area)->flagKey, item == kOwnFolderItem);
}

void CMorvaneWnd::ChooseOutputFolder(int area) {
  const std::string folder = BrowseForFolder(m_hWnd);
  if (folder.empty()) return;
  if (CControl* text = m_pm.FindControl(kOutputFolders[area].folderText)) text->SetText(folder);
  m_ini.WriteString(OutputFolderKeysOf(area)->folderKey, folder.c_str());
}

// Shows an area's stored choice; a folder never chosen is the data folder, which is stored then.
void CMorvaneWnd::LoadOutputFolder(int area) {
  const OutputFolderKeys* keys = OutputFolderKeysOf(area);
  if (!keys) return;
  if (m_ini.ReadBool(keys->flagKey)) {
    if (auto* box = dynamic_cast<CCombo*>(m_pm.FindControl(kOutputFolders[area].choiceBox)))
      box->SelectItem(kOwnFolderItem);
  }
  char folder[kFolderBufferSize];
  m_ini.ReadStringInto(keys->folderKey, folder, sizeof folder, "");
  std::string shown = folder;
  if (shown.empty()) {
    shown = GetUserDataDir(false);
    m_ini.WriteString(keys->folderKey, shown.c_str());
  }
  if (CControl* text = m_pm.FindControl(kOutputFolders[area].folderText)) text->SetText(shown);
}

void CMorvaneWnd::OpenMainMenu(CControl* button) {
  if (button) ShowMainMenu(*button);
}

void CMorvaneWnd::OpenWebsite() {
  if (*g_strWebsiteUrl) ShellOpen(g_strWebsiteUrl);
}

void CMorvaneWnd::ShowToastText(const char* text) {
  if (text) ShowToast(m_hWnd, text, kToastShort);
}
