/*
 * Gives a button a selected state that stays, and keeps the options of one group exclusive through
 * the paint manager's group lists. Each option joins and leaves those lists as its group name or
 * manager changes. Selecting one option clears the others' flags directly and repaints them
 * without notifying them, then notifies only for itself. While selected and enabled, painting uses
 * the selected background, image and text colour.
 */
#include "toolkit/controls/Option.h"

#include "toolkit/core/AttributeText.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/drawing/Render_win.h"

void COption::SetGroup(const std::string& group) {
  // Leaves the old group's list first, because the name the option is filed under is about to
  // change.
  if (m_manager && !m_group.empty()) m_manager->RemoveOptionFromGroup(m_group, this);
  m_group = group;
  if (m_manager && !m_group.empty()) {
    m_manager->AddOptionToGroup(m_group, this);
    // An option that joins a group while already selected becomes the group's one selected member.
    if (m_selected) ClearGroupSiblings();
  }
}

COption::~COption() {
  if (m_manager && !m_group.empty()) m_manager->RemoveOptionFromGroup(m_group, this);
}

void COption::SetManager(CPaintManager* manager, CControl* parent) {
  // Only a change of manager moves the option between group lists. The base call replaces
  // m_manager, so the removal has to come before it.
  const bool moving = manager != m_manager;
  if (moving && m_manager && !m_group.empty()) m_manager->RemoveOptionFromGroup(m_group, this);
  CButton::SetManager(manager, parent);
  if (moving && m_manager && !m_group.empty()) {
    m_manager->AddOptionToGroup(m_group, this);
    // Options marked selected in a layout: the last one of a group in tree order wins.
    if (m_selected) ClearGroupSiblings();
  }
}

void COption::ClearGroupSiblings() {
  if (!m_manager || m_group.empty()) return;
  for (COption* other : m_manager->GetOptionGroup(m_group)) {
    if (other != this && other->m_selected) {
      other->m_selected = false;
      other->Invalidate();
    }
  }
}

void COption::Selected(bool selected, bool notify) {
  // An unchanged state returns here, so selecting the selected member of a group again sends
  // nothing.
  if (selected == m_selected) return;
  if (selected) ClearGroupSiblings();
  m_selected = selected;
  Invalidate();
  if (notify) Notify("selectchanged");
}

void COption::Activate() {
  if (!IsEnabled() || !IsVisible()) return;
  CButton::Activate();
  if (!m_group.empty()) Selected(true);
  else Selected(!m_selected);
}

bool COption::SetAttribute(const std::string& name, const std::string& value) {
  bool b = false;
  uint32_t color = 0;
  if (name == "group") {
    SetGroup(value);
  } else if (name == "selected") {
    if (ParseBool(value, b)) Selected(b, false);
  } else if (name == "selectedimage") {
    m_selectedImage = ParseImageDescriptor(value);
  } else if (name == "selectedbkcolor") {
    if (ParseColor(value, color)) m_selectedBkColor = color;
  } else if (name == "selectedtextcolor") {
    if (ParseColor(value, color)) m_selectedTextColor = color;
  } else {
    return CButton::SetAttribute(name, value);
  }
  return true;
}

void COption::PaintBackground(CRenderContext& rc) {
  CButton::PaintBackground(rc);
  if (m_selected) rc.FillColor(m_pos, m_selectedBkColor);
}

void COption::PaintStatusImage(CRenderContext& rc) {
  if (m_selected && !m_selectedImage.IsEmpty() && IsEnabled()) {
    rc.DrawImage(m_pos, m_selectedImage);
    return;
  }
  CButton::PaintStatusImage(rc);
}

// A selected text colour of 0 means none was set, so the button's own colour is used instead.
uint32_t COption::CurrentTextColor() const {
  return m_selected && m_selectedTextColor && IsEnabled() ? m_selectedTextColor : CButton::CurrentTextColor();
}
