/*
 * Button behaviour as a small state machine. DoEvent turns mouse, capture and key events into the
 * hot and pushed flags and invalidates so the button repaints. The three paint hooks read those
 * flags to choose the background colour, the face image and the text colour. Activate is the
 * single place a click is sent, whether it comes from the mouse or the keyboard. Attributes fill
 * in the state faces and colours.
 */
#include "toolkit/controls/Button.h"

#include "toolkit/core/AttributeText.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/drawing/Render_win.h"

void CButton::Activate() {
  // A disabled or hidden button sends no click, whether by mouse or by key.
  if (IsEnabled() && IsVisible()) Notify("click");
}

void CButton::SetStateImage(const std::string& state, const std::string& descriptor) {
  ImageDescriptor d = ParseImageDescriptor(descriptor);
  // An unknown state name is ignored, but the button still repaints.
  if (state == "normal") m_normalImage = d;
  else if (state == "hot") m_hotImage = d;
  else if (state == "pushed") m_pushedImage = d;
  else if (state == "disabled") m_disabledImage = d;
  else if (state == "focused") m_focusedImage = d;
  Invalidate();
}

bool CButton::SetAttribute(const std::string& name, const std::string& value) {
  static const char* const kStates[] = {"normal", "hot", "pushed", "disabled", "focused"};
  for (const char* state : kStates) {
    // For example "hotimage" sets the "hot" face.
    if (name == std::string(state) + "image") {
      SetStateImage(state, value);
      return true;
    }
  }
  uint32_t color = 0;
  if (name == "hotbkcolor") {
    // An unparsable colour keeps the old value, but the attribute still counts as handled.
    if (ParseColor(value, color)) m_hotBkColor = color;
  } else if (name == "pushedbkcolor") {
    if (ParseColor(value, color)) m_pushedBkColor = color;
  } else if (name == "hottextcolor") {
    if (ParseColor(value, color)) m_hotTextColor = color;
  } else {
    return CLabel::SetAttribute(name, value);
  }
  return true;
}

void CButton::DoEvent(ControlEvent& event) {
  const bool enabled = IsEnabled();
  switch (event.type) {
    case UiEvent::MouseEnter:
      m_hot = enabled;
      break;
    case UiEvent::MouseLeave:
      m_hot = false;
      break;
    case UiEvent::ButtonDown:
    // The second press of a double click also counts as a press, so its release clicks again.
    case UiEvent::DoubleClick:
      m_pushed = enabled;
      break;
    case UiEvent::MouseMove:
      // While the mouse is held, hot follows whether the pointer is inside the button.
      m_hot = enabled && m_pos.Contains(event.x, event.y);
      break;
    case UiEvent::ButtonUp: {
      // A click needs both the press and the release on the button; dragging out before releasing
      // cancels it.
      const bool click = m_pushed && m_pos.Contains(event.x, event.y);
      m_pushed = false;
      Invalidate();
      if (click) Activate();
      return;
    }
    case UiEvent::CaptureLost:
      m_pushed = false;
      m_hot = false;
      break;
    case UiEvent::KeyDown:
      // Keys change neither flag, so nothing is repainted.
      if (enabled && (event.wParam == VK_SPACE || event.wParam == VK_RETURN)) Activate();
      return;
    default:
      return;
  }
  Invalidate();
}

void CButton::PaintBackground(CRenderContext& rc) {
  CControl::PaintBackground(rc);
  // The pushed colour wins over the hot one. A colour of 0 counts as unset, and 0 is used when
  // neither applies.
  const uint32_t stateColor = m_pushed && m_pushedBkColor ? m_pushedBkColor : m_hot && m_hotBkColor ? m_hotBkColor : 0;
  rc.FillColor(m_pos, stateColor);
}

void CButton::PaintStatusImage(CRenderContext& rc) {
  // The face of the current state, falling back to the normal face when a state has none.
  const ImageDescriptor* face = &m_normalImage;
  // Faces are chosen in priority order: disabled, pushed, hot, focused, then normal.
  if (!IsEnabled() && !m_disabledImage.IsEmpty()) face = &m_disabledImage;
  else if (m_pushed && !m_pushedImage.IsEmpty()) face = &m_pushedImage;
  else if (m_hot && !m_hotImage.IsEmpty()) face = &m_hotImage;
  else if (IsFocused() && !m_focusedImage.IsEmpty()) face = &m_focusedImage;
  if (!face->IsEmpty()) rc.DrawImage(m_pos, *face);
}

uint32_t CButton::CurrentTextColor() const {
  // The hot text colour applies only while the button is enabled and the colour is set; otherwise
  // the label's colour is used.
  return m_hot && m_hotTextColor && IsEnabled() ? m_hotTextColor : CLabel::CurrentTextColor();
}
