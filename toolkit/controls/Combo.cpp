/*
 * The choice box keeps its items as container children but never lays them out or paints them; it
 * paints only the selected item's text and an arrow. ShowDropDown builds a fresh list from the
 * item texts and opens it in a CComboDrop popup, placed against the monitor's work area. A click
 * in that list becomes a deferred SelectItem on the box, which sends "itemselect". m_pressed and
 * m_closedByPress carry state from a press to its release, and m_drop outlives the popup's window
 * until the next ShowDropDown or a change of window.
 */
#include "toolkit/controls/Combo.h"

#include <algorithm>

#include "toolkit/core/AttributeText.h"
#include "toolkit/controls/List.h"
#include "toolkit/controls/ListElements.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/core/PopupPlacement.h"
#include "toolkit/windows/PopupWnd.h"
#include "toolkit/drawing/Render_win.h"

namespace {

// The popup of a choice box: a click on one of its entries is the user's choice.
class CComboDrop : public CPopupWnd {
 public:
  // The popup holds a reference to the box, and the box owns the popup through m_drop, so
  // destroying the box destroys the popup too.
  explicit CComboDrop(CCombo& combo) : m_combo(combo) {}

  void Notify(UiNotification& msg) override {
    if (msg.type != "itemclick") return;
    auto* list = dynamic_cast<CList*>(m_pm.GetRoot());
    // The index is -1 when the root is not a CList or the sender is not one of its items; the
    // popup then closes without changing the choice.
    const int index = list ? list->GetItemIndex(msg.sender) : -1;
    Close(IDCANCEL);
    // The choice is made once this click has been handled: whoever hears of it may take the box
    // away, and this popup with it.
    CPaintManager* owner = m_combo.GetManager();
    if (index >= 0 && owner) {
      // The lambda captures only the index, not this popup, and casts the control back to CCombo;
      // SelectItem's default notify sends "itemselect".
      owner->PostToControl(&m_combo, [index](CControl& combo) { static_cast<CCombo&>(combo).SelectItem(index); });
    }
  }

 private:
  CCombo& m_combo;
};

}  // namespace

CCombo::CCombo() {
  SetBkColor(0xFFFFFFFF);
  SetBorderColor(0xFFD9D9D9);
  SetBorderSize({1, 1, 1, 1});
}

CCombo::~CCombo() = default;

// m_selected may be out of range, for example after "selectedid" is set before items exist or
// after items are removed. It is checked on every read: selectedid="3" with two items gives -1.
int CCombo::GetCurSel() const { return m_selected >= 0 && m_selected < GetCount() ? m_selected : -1; }

bool CCombo::SelectItem(int index, bool notify) {
  if (index < 0 || index >= GetCount()) return false;
  const int previous = GetCurSel();
  // Choosing the current item returns true without repainting or notifying. From no selection,
  // SelectItem(0) sends "itemselect" with wParam 0 and lParam -1.
  if (index == previous) return true;
  m_selected = index;
  Invalidate();
  if (notify) Notify("itemselect", static_cast<WPARAM>(index), static_cast<LPARAM>(previous));
  return true;
}

std::string CCombo::GetItemText(int index) const {
  const CControl* item = GetItemAt(index);
  // An empty text for an invalid index, so with no selection PaintText draws nothing.
  return item ? item->GetText() : std::string();
}

// m_drop stays allocated after its window closes, so the popup's own IsOpen decides.
bool CCombo::IsDropped() const { return m_drop && m_drop->IsOpen(); }

CPopupWnd* CCombo::GetDropDown() const { return IsDropped() ? m_drop.get() : nullptr; }

// Each opening copies the current item texts into new label elements. Clicks map back to the box's
// items only by index, so both lists must keep the same order.
std::unique_ptr<CControl> CCombo::MakeDropList() const {
  auto list = std::make_unique<CList>();
  list->SetBkColor(0xFFFFFFFF);
  list->SetBorderColor(0xFFD9D9D9);
  list->SetBorderSize({1, 1, 1, 1});
  list->SetInset({1, 1, 1, 1});
  list->SetItemHeight(m_itemHeight);
  list->SetItemColors(m_itemHotBkColor, m_itemSelectedBkColor);
  for (int i = 0; i < GetCount(); ++i) {
    auto entry = std::make_unique<CListLabelElement>();
    entry->SetText(GetItemText(i));
    entry->SetTextPadding(m_itemTextPadding);
    entry->SetEndEllipsis(true);
    entry->SetFont(GetFont());
    entry->SetTextColor(GetTextColor());
    list->Add(std::move(entry));
  }
  return list;
}

void CCombo::ShowDropDown() {
  // No popup while one is open, outside a window, or with no items.
  if (IsDropped() || !m_manager || !m_manager->GetPaintWindow() || GetCount() == 0) return;
  const HWND owner = m_manager->GetPaintWindow();
  // m_pos is in the paint window's client coordinates; the popup is placed in screen coordinates,
  // so both corners are converted.
  POINT topLeft{m_pos.left, m_pos.top}, bottomRight{m_pos.right, m_pos.bottom};
  ClientToScreen(owner, &topLeft);
  ClientToScreen(owner, &bottomRight);
  const UiRect anchor{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  MONITORINFO mi = {};
  mi.cbSize = sizeof mi;
  // rcWork is the monitor's work area, which leaves out the taskbar, so the drop-down is kept off
  // it.
  GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &mi);
  const UiRect area{mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom};
  // The list and its border, in pixels of the window the box is in; the drop-down opens at its
  // density.
  const int height = std::min(GetCount() * Scaled(m_itemHeight) + Scaled(1) * 2, Scaled(m_dropHeight));
  // Worked example at a scale where Scaled returns its argument: 3 items give 3·28+2 = 86, under
  // the 200 cap. 10 items give 282, cut to 200. The width is the box's own.
  const UiRect place = DropDownRect(anchor, {anchor.Width(), height}, area);

  m_drop = std::make_unique<CComboDrop>(*this);
  // If opening fails, the object is released so IsDropped stays false.
  if (!m_drop->Open(owner, MakeDropList(), place, {true, false, true})) {
    m_drop.reset();
    return;
  }
  if (auto* list = dynamic_cast<CList*>(m_drop->GetPaintManager().GetRoot())) {
    // The list mirrors the box's choice without notifying, and scrolls it into view; -1 selects
    // nothing.
    list->SelectItem(GetCurSel(), false);
    list->EnsureVisible(GetCurSel());
  }
}

void CCombo::CloseDropDown() {
  // Destroys only the window; the m_drop object is replaced at the next ShowDropDown or released
  // by SetManager.
  if (IsDropped()) DestroyWindow(m_drop->GetHWND());
}

// Returns the box itself, never a child, so the hidden items never receive mouse input.
CControl* CCombo::FindAt(int x, int y) { return IsVisible() && m_pos.Contains(x, y) ? this : nullptr; }

void CCombo::SetManager(CPaintManager* manager, CControl* parent) {
  // The popup belongs to the old window, so it is released when the box changes window.
  if (manager != m_manager) m_drop.reset();
  CContainer::SetManager(manager, parent);
}

void CCombo::DoEvent(ControlEvent& event) {
  switch (event.type) {
    case UiEvent::ButtonDown:
    case UiEvent::DoubleClick:
      // Pressing the box while its list is open closes the list (the press took the focus from
      // it); the release that follows must not open it again.
      m_closedByPress = IsDropped();
      CloseDropDown();
      m_pressed = true;
      break;
    case UiEvent::ButtonUp:
      // The list opens only if the press began on the box, did not close an open list, and the
      // release is still inside it.
      if (m_pressed && !m_closedByPress && m_pos.Contains(event.x, event.y)) ShowDropDown();
      m_pressed = false;
      break;
    case UiEvent::CaptureLost:
      // Forgets the press so that a later release cannot open the list.
      m_pressed = false;
      break;
    case UiEvent::KeyDown:
      // Stepping past either end is rejected by SelectItem. Up from item 0 asks for -1 and nothing
      // changes; down with no selection asks for 0, the first item.
      if (event.wParam == VK_UP) SelectItem(GetCurSel() - 1);
      else if (event.wParam == VK_DOWN) SelectItem(GetCurSel() + 1);
      else if (event.wParam == VK_F4 || event.wParam == VK_RETURN || event.wParam == VK_SPACE) ShowDropDown();
      break;
    default:
      break;
  }
}

std::vector<UiRect> CCombo::ArrangeChildren(const UiRect& area) {
  // The items are shown only in the drop-down, never inside the box.
  return std::vector<UiRect>(m_items.size(), UiRect{area.left, area.top, area.left, area.top});
}

void CCombo::PaintText(CRenderContext& rc) {
  const UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  // The deflated text area shortens the text with an ellipsis; the wide default right padding (20)
  // leaves room for the arrow.
  rc.DrawText(m_pos.Deflated(Scaled(m_textPadding)), GetItemText(GetCurSel()), CurrentTextColor(), CurrentFont(),
              format);
}

void CCombo::PaintStatusImage(CRenderContext& rc) {
  // A small downward triangle, drawn line by line, in the middle of the right padding.
  const int width = Scaled(9) | 1;  // odd, so that the point is one pixel
  // The tip sits at the middle of the right padding, moved one scaled pixel left.
  const int centreX = m_pos.right - Scaled(m_textPadding.right) / 2 - Scaled(1);
  const int top = (m_pos.top + m_pos.bottom) / 2 - Scaled(2);
  // At a scale where Scaled returns its argument, the width is 9 and there are 5 rows, whose
  // half-widths 4,3,2,1,0 give rows 9,7,5,3 and 1 pixel wide.
  for (int row = 0; row < (width + 1) / 2; ++row) {
    const int half = width / 2 - row;
    rc.FillColor({centreX - half, top + row, centreX + half + 1, top + row + 1}, m_arrowColor);
  }
}

// A value that fails to parse, or a non-positive height, is ignored but still returns true and
// repaints. "selectedid" sets m_selected without notifying or checking against the items.
bool CCombo::SetAttribute(const std::string& name, const std::string& value) {
  int n = 0;
  uint32_t color = 0;
  UiRect rect;
  if (name == "selectedid") {
    if (ParseInt(value, n) && n >= 0) m_selected = n;
  } else if (name == "textpadding") {
    if (ParseRect(value, rect)) m_textPadding = rect;
  } else if (name == "itemheight") {
    if (ParseInt(value, n) && n > 0) m_itemHeight = n;
  } else if (name == "dropboxheight") {
    if (ParseInt(value, n) && n > 0) m_dropHeight = n;
  } else if (name == "itemtextpadding") {
    if (ParseRect(value, rect)) m_itemTextPadding = rect;
  } else if (name == "itemhotbkcolor") {
    if (ParseColor(value, color)) m_itemHotBkColor = color;
  } else if (name == "itemselectedbkcolor") {
    if (ParseColor(value, color)) m_itemSelectedBkColor = color;
  } else if (name == "arrowcolor") {
    if (ParseColor(value, color)) m_arrowColor = color;
  } else {
    return CContainer::SetAttribute(name, value);
  }
  Invalidate();
  return true;
}
