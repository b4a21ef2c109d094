/*
 * Wraps one list-row control and reads or writes its child controls by name. Every accessor goes
 * through Find, so a null row, or a row whose layout lacks a control, reads as empty text, 0, -1
 * or false and ignores writes. Values and SetValues move the exchanged fields between two rows,
 * Apply writes only the fields a change carries, and SetTags stamps the row and its reporting
 * controls with one tag.
 */
#include "pipeline/ui/JobRow.h"

#include "toolkit/controls/Combo.h"
#include "toolkit/controls/Control.h"
#include "toolkit/controls/Progress.h"

namespace {

// The names of a row's controls, as the row layouts give them.
constexpr const char* kId = "id";
constexpr const char* kFileName = "filename";
constexpr const char* kFilePath = "filepath";
constexpr const char* kPageText = "filepage";
constexpr const char* kPageRange = "btn_pagerange";
constexpr const char* kFormat = "combo_selext";
constexpr const char* kProgress = "progress";
constexpr const char* kPassword = "password";
constexpr const char* kOutputPath = "ofilepath";
constexpr const char* kMoveUp = "upmove";
constexpr const char* kMoveDown = "downmove";

// The controls that carry the row's tag, so that their events find the job.
constexpr const char* kTaggedControls[] = {kPageRange, "btn_openfile", "btn_openpath", "btn_movefile",
                                           kPassword,  kMoveUp,        kMoveDown};

}  // namespace

// Goes two GetParent steps up from the button; a null button or a parentless cell gives a null
// row, which tests false.
JobRow JobRow::OfButton(CControl* button) {
  CControl* cell = button ? button->GetParent() : nullptr;
  return JobRow(cell ? cell->GetParent() : nullptr);
}

CControl* JobRow::Find(const char* name) const { return m_row ? m_row->FindByName(name) : nullptr; }

std::string JobRow::TextOf(const char* name) const {
  const CControl* control = Find(name);
  return control ? control->GetText() : std::string();
}

void JobRow::SetTextOf(const char* name, const std::string& text) {
  if (CControl* control = Find(name)) control->SetText(text);
}

void JobRow::SetNumber(int number) { SetTextOf(kId, std::to_string(number)); }
std::string JobRow::Number() const { return TextOf(kId); }
std::string JobRow::FileName() const { return TextOf(kFileName); }
void JobRow::SetFileName(const std::string& name) { SetTextOf(kFileName, name); }
std::string JobRow::FilePath() const { return TextOf(kFilePath); }
void JobRow::SetFilePath(const std::string& path) { SetTextOf(kFilePath, path); }
std::string JobRow::PageText() const { return TextOf(kPageText); }
void JobRow::SetPageText(const std::string& text) { SetTextOf(kPageText, text); }
std::string JobRow::PageRange() const { return TextOf(kPageRange); }
void JobRow::SetPageRange(const std::string& text) { SetTextOf(kPageRange, text); }
std::string JobRow::ProgressText() const { return TextOf(kProgress); }
std::string JobRow::Password() const { return TextOf(kPassword); }
void JobRow::SetPassword(const std::string& password) { SetTextOf(kPassword, password); }
std::string JobRow::OutputPath() const { return TextOf(kOutputPath); }
void JobRow::SetOutputPath(const std::string& path) { SetTextOf(kOutputPath, path); }

// Reads the number only when the control really is a CProgress; another control under that name
// gives 0, as a missing one does.
int JobRow::ProgressValue() const {
  const auto* bar = dynamic_cast<const CProgress*>(Find(kProgress));
  return bar ? bar->GetValue() : 0;
}

void JobRow::SetProgress(int value, const std::string& text) {
  if (auto* bar = dynamic_cast<CProgress*>(Find(kProgress))) {
    bar->SetValue(value);
    bar->SetText(text);
  }
}

void JobRow::SetProgressTextColour(uint32_t argb) {
  if (CControl* bar = Find(kProgress)) bar->SetTextColor(argb);
}

int JobRow::FormatIndex() const {
  const auto* combo = dynamic_cast<const CCombo*>(Find(kFormat));
  return combo ? combo->GetCurSel() : -1;
}

// `notify` goes to SelectItem unchanged; row registration passes false while the row is still
// being built.
void JobRow::SetFormatIndex(int index, bool notify) {
  if (auto* combo = dynamic_cast<CCombo*>(Find(kFormat))) combo->SelectItem(index, notify);
}

void JobRow::EnableMoveUp(bool enabled) {
  if (CControl* button = Find(kMoveUp)) button->SetEnabled(enabled);
}

void JobRow::EnableMoveDown(bool enabled) {
  if (CControl* button = Find(kMoveDown)) button->SetEnabled(enabled);
}

// A missing button reads as not movable, so rows without reordering buttons never report that they
// can move.
bool JobRow::CanMoveUp() const {
  const CControl* button = Find(kMoveUp);
  return button && button->IsEnabled();
}

bool JobRow::CanMoveDown() const {
  const CControl* button = Find(kMoveDown);
  return button && button->IsEnabled();
}

// A null row gets nothing; a listed control that the layout lacks is skipped, and the others get
// the row's tag.
void JobRow::SetTags(uintptr_t tag) {
  if (!m_row) return;
  m_row->SetTag(tag);
  for (const char* name : kTaggedControls) {
    if (CControl* control = Find(name)) control->SetTag(tag);
  }
}

RowValues JobRow::Values() const {
  return {FileName(), FilePath(), PageText(), PageRange(), ProgressValue(), ProgressText()};
}

// Number, password, output path and format stay with the row; only the RowValues fields move.
void JobRow::SetValues(const RowValues& values) {
  SetFileName(values.fileName);
  SetFilePath(values.filePath);
  SetPageText(values.pageText);
  SetPageRange(values.pageRange);
  SetProgress(values.progressValue, values.progressText);
}

void JobRow::Apply(const RowChange& change) {
  if (change.pageText) SetPageText(*change.pageText);
  // A change with only one half of the progress keeps the other half as shown: only progressValue
  // 40 over a bar showing "35%" sets 40 with "35%".
  if (change.progressValue || change.progressText)
    SetProgress(change.progressValue.value_or(ProgressValue()), change.progressText.value_or(ProgressText()));
  if (change.progressTextColour) SetProgressTextColour(*change.progressTextColour);
  if (change.outputPath) SetOutputPath(*change.outputPath);
  if (change.password) SetPassword(*change.password);
}
