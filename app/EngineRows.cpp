// The rows as the conversion engine sees them: the window makes them when the engine lists a
// file, shows what the engine decided about them on the UI thread (through the toolkit's
// hand-off, never for a row that has gone in the meantime), reads what a job needs of them and
// asks the user for passwords, all on the UI thread.
#include "app/MorvaneWnd.h"

#include "pipeline/Catalogue.h"
#include "toolkit/controls/GifAnim.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "pipeline/OptionRules.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "toolkit/windows/PaintManager.h"
#include "pipeline/ui/PassWordWnd.h"

CControl* CMorvaneWnd::AddRow(ConversionFamily family, const std::string& path, int tag) {
  const WorkListTarget target = TargetOf(FamilyNumber(family));
  switch (family) {
    case ConversionFamily::pdfto: return AppendPdfToRow(target, path, tag, m_newRow.formatIndex);
    case ConversionFamily::topdf: return AppendToPdfRow(target, path, tag);
    case ConversionFamily::operto:
      return AppendOperRow(target, path, tag, m_newRow.enablePreviousDown, m_newRow.disableNewDown);
  }
  return nullptr;
}

// On the UI thread the change is made at once; from a worker it waits for the UI thread.
void CMorvaneWnd::ChangeRow(CControl* row, const RowChange& change) {
  if (GetCurrentThreadId() == GetWindowThreadProcessId(m_hWnd, nullptr)) JobRow(row).Apply(change);
  else m_pm.PostToControl(row, [change](CControl& control) { JobRow(&control).Apply(change); });
}

void CMorvaneWnd::FamilyIdle(ConversionFamily family) {
  m_pm.PostTask([this, family] { ShowFamilyBusy(FamilyNumber(family), false); });
}

void CMorvaneWnd::LockedFileFailed(ConversionFamily) {
  m_pm.PostTask([this] { TellLockedFile(); });
}

void CMorvaneWnd::RunOnUiThread(std::function<void()> task) { m_pm.PostTask(std::move(task)); }

namespace {

RowRead ReadJobRow(CControl* control) {
  const JobRow row(control);
  return {control, {row.FilePath(), row.Password(), row.PageRange(), OutputFormatText(row.FormatIndex())},
          row.PageText()};
}

}  // namespace

std::optional<RowRead> CMorvaneWnd::ReadRow(ConversionFamily family, int index) {
  CList* list = m_lists[FamilyNumber(family)].list;
  if (!list || index < 0 || index >= list->GetCount()) return std::nullopt;
  return ReadJobRow(list->GetItemAt(index));
}

RowRead CMorvaneWnd::ReadListedRow(CControl* row) { return ReadJobRow(row); }

void CMorvaneWnd::AskPassword(const std::string& path, std::function<void(const std::string&)> answered) {
  ShowPasswordDialog(m_hWnd, path, std::move(answered));
}

void CMorvaneWnd::ShowFamilyBusy(int family, bool busy) {
  if (family < 0 || family >= kFamilyCount) return;
  if (m_startButtons[family]) m_startButtons[family]->SetVisible(!busy);
  auto* animation = dynamic_cast<CGifAnim*>(m_busyAnimations[family]);
  if (!animation) return;
  animation->SetVisible(busy);
  if (busy) animation->Play();
  else animation->Stop();
}

WorkListTarget CMorvaneWnd::TargetOf(int list) {
  WorkListControls& controls = m_lists[list];
  if (!controls.rowLayout) {
    const FamilyInfo& family = FamilyInfoOf(static_cast<ConversionFamily>(list));
    controls.rowLayout = std::make_unique<CLayoutTemplate>(family.rowLayout);
  }
  return {controls.list, controls.holder, controls.rowLayout.get()};
}
