/*
 * The base control registers itself in the live-control registry on construction and leaves it on
 * destruction, also telling its manager to forget it. Setters store a value and then either
 * Invalidate (repaint the control's rectangle) or NeedUpdate (ask for a new layout); both do
 * nothing outside a window. DoPaint draws in a fixed order that derived classes fill in through
 * the Paint hooks. SetAttribute maps layout attribute names onto these setters.
 */
#include "toolkit/controls/Control.h"

#include "toolkit/core/AttributeText.h"
#include "toolkit/core/ControlRegistry.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/drawing/Render_win.h"

CControl::CControl() { RegisterLiveControl(this); }

CControl::~CControl() {
  // The manager forgets the control before it is gone.
  if (m_manager) m_manager->ForgetControl(this);
  UnregisterLiveControl(this);
}

void CControl::SetText(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  Invalidate();
}

void CControl::SetManager(CPaintManager* manager, CControl* parent) {
  // Leaving a window or moving to another makes the old manager forget the control; rejoining the
  // same manager does not.
  if (m_manager && m_manager != manager) m_manager->ForgetControl(this);
  m_manager = manager;
  m_parent = parent;
}

CControl* CControl::FindByName(const std::string& name) { return name == m_name ? this : nullptr; }

CControl* CControl::FindAt(int x, int y) { return m_visible && m_pos.Contains(x, y) ? this : nullptr; }

void CControl::Visit(const std::function<void(CControl&)>& visit) { visit(*this); }

void CControl::SetPos(const UiRect& pos) {
  // A changed rectangle is invalidated before and after the move, so both areas repaint. Moving
  // from (0,0,10,10) to (20,0,30,10) repaints both.
  if (pos != m_pos) Invalidate();
  m_pos = pos;
  Invalidate();
}

void CControl::SetFixedWidth(int width) {
  // Negative sizes are clamped to 0.
  m_fixedWidth = width < 0 ? 0 : width;
  NeedUpdate();
}

void CControl::SetFixedHeight(int height) {
  m_fixedHeight = height < 0 ? 0 : height;
  NeedUpdate();
}

void CControl::SetPadding(const UiRect& padding) {
  m_padding = padding;
  NeedUpdate();
}

void CControl::SetVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  // The manager hears about a control that is being hidden; showing one only asks for a layout.
  if (!visible && m_manager) m_manager->OnControlHidden(this);
  NeedUpdate();
}

void CControl::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  Invalidate();
}

bool CControl::IsFocused() const { return m_manager && m_manager->GetFocus() == this; }

void CControl::SetBkColor(uint32_t argb) {
  m_bkColor = argb;
  Invalidate();
}

void CControl::SetBkImage(const std::string& descriptor) {
  m_bkImage = ParseImageDescriptor(descriptor);
  Invalidate();
}

void CControl::SetBorderColor(uint32_t argb) {
  m_borderColor = argb;
  Invalidate();
}

void CControl::SetBorderSize(const UiRect& widths) {
  m_borderSize = widths;
  Invalidate();
}

void CControl::SetTextColor(uint32_t argb) {
  m_textColor = argb;
  Invalidate();
}

void CControl::SetDisabledTextColor(uint32_t argb) {
  m_disabledTextColor = argb;
  Invalidate();
}

void CControl::SetFont(int id) {
  m_font = id;
  Invalidate();
}

bool CControl::SetAttribute(const std::string& name, const std::string& value) {
  int n = 0;
  bool b = false;
  uint32_t color = 0;
  UiRect rect;
  if (name == "name") SetName(value);
  else if (name == "text") SetText(value);
  else if (name == "tooltip") SetToolTip(value);
  else if (name == "userdata") SetUserData(value);
  else if (name == "tag") { if (ParseInt(value, n)) SetTag(static_cast<uintptr_t>(n)); }
  else if (name == "width") { if (ParseInt(value, n)) SetFixedWidth(n); }
  else if (name == "height") { if (ParseInt(value, n)) SetFixedHeight(n); }
  else if (name == "padding") { if (ParseRect(value, rect)) SetPadding(rect); }
  else if (name == "visible") { if (ParseBool(value, b)) SetVisible(b); }
  else if (name == "enabled") { if (ParseBool(value, b)) SetEnabled(b); }
  else if (name == "bkcolor") { if (ParseColor(value, color)) SetBkColor(color); }
  else if (name == "bkimage") SetBkImage(value);
  else if (name == "bordercolor") { if (ParseColor(value, color)) SetBorderColor(color); }
  else if (name == "bordersize") {
    // A full rectangle is tried first; a single number sets all four sides, so "2" gives
    // {2,2,2,2}.
    if (ParseRect(value, rect)) SetBorderSize(rect);
    else if (ParseInt(value, n)) SetBorderSize({n, n, n, n});
  }
  else if (name == "textcolor") { if (ParseColor(value, color)) SetTextColor(color); }
  else if (name == "disabledtextcolor") { if (ParseColor(value, color)) SetDisabledTextColor(color); }
  else if (name == "font") { if (ParseInt(value, n)) SetFont(n); }
  else return false;
  // Every known name returns true, even when its value fails to parse.
  return true;
}

void CControl::DoPaint(CRenderContext& rc) {
  // Hidden controls, and controls outside the clip, paint nothing, and neither do their children.
  if (!m_visible || !m_pos.Intersects(rc.Clip())) return;
  PaintBackground(rc);
  PaintStatusImage(rc);
  PaintText(rc);
  PaintChildren(rc);
  // The border is drawn last, over the children.
  PaintBorder(rc);
}

void CControl::PaintBackground(CRenderContext& rc) {
  rc.FillColor(m_pos, m_bkColor);
  // A background image is drawn over the background color.
  if (!m_bkImage.IsEmpty()) rc.DrawImage(m_pos, m_bkImage);
}

void CControl::PaintBorder(CRenderContext& rc) {
  // A zero border draws nothing; the widths are scaled from 96-dpi units.
  if (m_borderSize.left || m_borderSize.top || m_borderSize.right || m_borderSize.bottom) {
    rc.DrawBorder(m_pos, rc.Scale().Scale(m_borderSize), m_borderColor);
  }
}

void CControl::DoEvent(ControlEvent&) {}

HFONT CControl::CurrentFont() const { return m_manager ? m_manager->GetFont(m_font) : nullptr; }

const DpiScale& CControl::Scale() const {
  // The identity scale is shared by all controls outside a window.
  static const DpiScale identity;
  return m_manager ? m_manager->GetScale() : identity;
}

// Disabled controls use the disabled text color.
uint32_t CControl::CurrentTextColor() const { return m_enabled ? m_textColor : m_disabledTextColor; }

void CControl::Notify(const char* type, WPARAM wParam, LPARAM lParam) {
  // Outside a window, notifications are dropped.
  if (m_manager) m_manager->SendNotify(this, type, wParam, lParam);
}

void CControl::Invalidate() {
  // Hidden controls ask for no repaint.
  if (m_manager && m_visible) m_manager->Invalidate(m_pos);
}

void CControl::NeedUpdate() {
  if (m_manager) m_manager->NeedUpdate();
}
