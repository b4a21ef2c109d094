#include "pipeline/ui/RowRegistration.h"

#include <memory>

#include "pipeline/Catalogue.h"
#include "pipeline/ui/JobRow.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "toolkit/controls/List.h"
#include "pipeline/PipelineState.h"
#include "toolkit/controls/TabLayout.h"
#include "platform/TextHelpers.h"

namespace {

constexpr int kListPage = 1;

// Builds a family's row from its layout, fills what every family shows and appends it to the
// list; `fill` adds what is the family's own before the row joins the list. Null when the layout
// is missing.
template <class Fill>
CControl* AppendRow(const WorkListTarget& target, const std::string& path, int tag, Fill&& fill) {
  if (!target.list || !target.holder || !target.rowLayout) return nullptr;
  if (target.holder->GetCurSel() != kListPage) target.holder->SelectItem(kListPage);
  std::unique_ptr<CControl> made = target.rowLayout->Build();
  if (!made) return nullptr;
  JobRow row(made.get());
  row.SetFileName(FileNameOf(path));
  row.SetFilePath(path);
  row.SetPageText(JobRow::kReadingPages);
  row.SetPageRange(JobRow::kAllPages);
  row.SetProgress(0, "0%");
  row.SetProgressTextColour(kDarkTextColour);
  row.SetPassword(std::string());
  row.SetTags(static_cast<uintptr_t>(tag));
  fill(row);
  CControl* control = made.get();
  return target.list->Add(std::move(made)) ? control : nullptr;
}

}  // namespace

CControl* AppendPdfToRow(const WorkListTarget& target, const std::string& path, int tag, int formatIndex) {
  return AppendRow(target, path, tag, [&](JobRow& row) {
    row.SetNumber(tag + 1);
    row.SetFormatIndex(formatIndex, false);
  });
}

CControl* AppendToPdfRow(const WorkListTarget& target, const std::string& path, int tag) {
  return AppendRow(target, path, tag, [&](JobRow& row) { row.SetNumber(tag + 1); });
}

CControl* AppendOperRow(const WorkListTarget& target, const std::string& path, int tag, bool enablePreviousDown,
                        bool disableNewDown) {
  return AppendRow(target, path, tag, [&](JobRow& row) {
    // Operations rows are numbered by position: their order is the order of a merge.
    const int before = target.list->GetCount();
    row.SetNumber(before + 1);
    if (before == 0) row.EnableMoveUp(false);
    if (enablePreviousDown && before > 0) JobRow(target.list->GetItemAt(before - 1)).EnableMoveDown(true);
    if (disableNewDown) row.EnableMoveDown(false);
  });
}
