/*
 * Keeps a copy of the owner's content height, view height and position, and derives the thumb from
 * them. The bar never moves itself: it passes clamped requests to onScroll and waits for the
 * owner's SetState. The hot and dragging flags only choose the thumb colour.
 */
#include "toolkit/controls/ScrollBar.h"

#include "toolkit/core/AttributeText.h"
#include "toolkit/drawing/Render_win.h"
#include "toolkit/core/ScrollMath.h"

namespace {

const int kMinThumb = 20;

}  // namespace

CScrollBar::CScrollBar() { SetBkColor(0xFFF2F2F2); }

void CScrollBar::SetState(int content, int view, int pos) {
  pos = ClampScroll(pos, content, view);
  // Skipping an unchanged state avoids a repaint on every layout.
  if (content == m_content && view == m_view && pos == m_scroll) return;
  m_content = content;
  m_view = view;
  m_scroll = pos;
  Invalidate();
}

UiRect CScrollBar::ThumbRect() const { return ScrollThumb(m_pos, m_content, m_view, m_scroll, Scaled(kMinThumb)); }

void CScrollBar::RequestScroll(int pos) {
  pos = ClampScroll(pos, m_content, m_view);
  // A request for the current position, or one made with no listener, is dropped.
  if (pos != m_scroll && onScroll) onScroll(pos);
}

void CScrollBar::DoEvent(ControlEvent& event) {
  const UiRect thumb = ThumbRect();
  switch (event.type) {
    case UiEvent::ButtonDown:
    case UiEvent::DoubleClick:
      if (thumb.Contains(event.x, event.y)) {
        m_dragging = true;
        // Keeping the grab offset lets the thumb follow the pointer instead of jumping its top to
        // it.
        m_grab = event.y - thumb.top;
      } else if (event.y < thumb.top) {
        // Pressing the track pages by one view height: from 300 with a 100-high view, the request
        // is 200.
        RequestScroll(m_scroll - m_view);
      } else if (event.y >= thumb.bottom) {
        RequestScroll(m_scroll + m_view);
      }
      break;
    case UiEvent::MouseMove:
      if (m_dragging) RequestScroll(ScrollPosForThumb(m_pos, thumb.Height(), event.y - m_grab, m_content, m_view));
      m_hot = m_dragging || thumb.Contains(event.x, event.y);
      break;
    case UiEvent::MouseLeave:
      m_hot = m_dragging;
      break;
    case UiEvent::ButtonUp:
    case UiEvent::CaptureLost:
      m_dragging = false;
      m_hot = thumb.Contains(event.x, event.y);
      break;
    default:
      // Other events cause no repaint.
      return;
  }
  Invalidate();
}

void CScrollBar::PaintStatusImage(CRenderContext& rc) {
  // There is nothing to scroll, so only the track shows.
  if (MaxScroll(m_content, m_view) == 0) return;
  // The thumb is drawn narrower than the track, with two pixels (at 96 dpi) of track on each side.
  UiRect thumb = ThumbRect();
  const int side = Scaled(2);
  // At 96 dpi a 10-wide thumb is drawn 6 wide; a thumb no wider than 4 keeps its full width.
  if (thumb.Width() > 2 * side) thumb = {thumb.left + side, thumb.top, thumb.right - side, thumb.bottom};
  rc.FillColor(thumb, m_hot ? m_thumbHotColor : m_thumbColor);
}

bool CScrollBar::SetAttribute(const std::string& name, const std::string& value) {
  uint32_t color = 0;
  if (name == "thumbcolor") {
    if (ParseColor(value, color)) m_thumbColor = color;
  } else if (name == "thumbhotcolor") {
    if (ParseColor(value, color)) m_thumbHotColor = color;
  } else {
    return CControl::SetAttribute(name, value);
  }
  return true;
}
