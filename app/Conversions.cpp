// Starting a conversion from a family's start button: the kind comes from the work area's
// options, the engine turns the rows into jobs, and the family shows it is busy until the last
// result has come back.
#include "app/MorvaneWnd.h"

#include <algorithm>
#include <iterator>

#include "dialogs/DialogHelpers.h"
#include "pipeline/ui/JobRow.h"
#include "platform/LibreOffice.h"
#include "toolkit/controls/List.h"
#include "pipeline/OptionRules.h"
#include "platform/ProgramLog.h"
#include "platform/TextHelpers.h"

namespace {

constexpr const char* kNoLibreOfficeToast = "请安装 LibreOffice 以转换 Office";
constexpr const char* kLockedFileToast = "文件已加密，请先解除密码后再转换";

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

}  // namespace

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
  if (!FamilyFromNumber(list, family) || m_engine.Busy(family)) return;
  ShowFamilyBusy(list, true);
  // The user sees the start taken before the rows are worked through, which takes a moment for
  // a long list.
  ::UpdateWindow(m_hWnd);
  const std::string kind = StartKind(family);
  if (family == ConversionFamily::topdf) m_lockedToldThisStart = false;
  if (!m_engine.StartConversion(family, kind)) ShowFamilyBusy(list, false);
  if (family == ConversionFamily::topdf) TellIfLibreOfficeMissing(list, kind);
}

// The converter fails Office files at once without LibreOffice; the user learns why, once per
// run of the program.
void CMorvaneWnd::TellIfLibreOfficeMissing(int list, const std::string& kind) {
  if (m_libreOfficeToldMissing) return;
  CList* control = m_lists[list].list;
  if (!control) return;
  bool needed = false;
  for (int i = 0; !needed && i < control->GetCount(); ++i)
    needed = GoesToLibreOffice(kind, JobRow(control->GetItemAt(i)).FilePath());
  if (!needed || !FindLibreOffice(m_ini.ReadString(kLibreOfficePathKey, "")).empty()) return;
  m_libreOfficeToldMissing = true;
  MainLog()->warn("LibreOffice is not installed: Office files cannot be converted");
  ShowToast(m_hWnd, kNoLibreOfficeToast, kToastLong);
}

// An Office file locked by a password cannot be converted: LibreOffice cannot be given the
// password. Its row shows the failure; the user learns why once per start, however many such
// files the start holds.
void CMorvaneWnd::TellLockedFile() {
  if (m_lockedToldThisStart) return;
  m_lockedToldThisStart = true;
  ShowToast(m_hWnd, kLockedFileToast, kToastLong);
}
