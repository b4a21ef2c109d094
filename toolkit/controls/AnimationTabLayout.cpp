/*
 * Slides a newly selected tab page into place. SelectItem records the previous page and the
 * direction, then starts a 15 ms timer. On each tick, DoEvent recomputes m_offset from the elapsed
 * time and lays the children out again; ArrangeChildren shifts the selected page by that offset.
 * Finish stops the timer, settles the layout and sends "animtabselect". Painting is clipped to the
 * layout's own rectangle.
 */
#include "toolkit/controls/AnimationTabLayout.h"

#include <algorithm>

#include "toolkit/core/AttributeText.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/drawing/Render_win.h"

namespace {

const UINT kSlideTimer = 1;
const UINT kFrameMs = 15;

// Share of the way still to go after `elapsed` of `duration`: fast at first, easing out.
double Remaining(unsigned long elapsed, int duration) {
  // This is a cubic ease-out. The duration is at least 1 to avoid dividing by zero. Example:
  // duration 200, elapsed 100, gives t 0.5 and 0.125 still to go.
  const double t = std::min(1.0, static_cast<double>(elapsed) / std::max(duration, 1));
  return (1.0 - t) * (1.0 - t) * (1.0 - t);
}

}  // namespace

bool CAnimationTabLayout::SelectItem(int index, bool notify) {
  const int previous = GetCurSel();
  // Reselecting the current valid page returns true with no slide and no notification.
  if (index == previous && index >= 0 && index < GetCount()) return true;
  if (!CTabLayout::SelectItem(index, notify)) return false;
  m_previous = previous;
  m_notify = notify;
  // With no page selected before (previous is -1), index 0 enters from the right.
  m_fromRight = index > previous;
  // Without a window to time it, or with nothing to show it on, the page is simply there.
  if (!m_manager || m_duration <= 0 || m_pos.IsEmpty() || !m_manager->SetTimer(this, kSlideTimer, kFrameMs)) {
    Finish();
    return true;
  }
  m_animating = true;
  m_start = GetTickCount();
  // The page starts a full width away, just outside the layout.
  m_offset = m_pos.Width();
  SetPos(m_pos);
  Invalidate();
  return true;
}

void CAnimationTabLayout::Finish() {
  // Finish is also called when no slide ran; then there is no timer to kill and no relayout.
  const bool wasAnimating = m_animating;
  m_animating = false;
  m_offset = 0;
  if (m_manager && wasAnimating) m_manager->KillTimer(this, kSlideTimer);
  if (wasAnimating) {
    SetPos(m_pos);
    Invalidate();
  }
  // Sent whether or not a slide happened.
  if (m_notify) Notify("animtabselect", static_cast<WPARAM>(GetCurSel()), static_cast<LPARAM>(m_previous));
}

void CAnimationTabLayout::DoEvent(ControlEvent& event) {
  if (event.type != UiEvent::Timer || event.wParam != kSlideTimer || !m_animating) return;
  // Unsigned subtraction keeps the difference right across a GetTickCount wraparound.
  const unsigned long elapsed = GetTickCount() - m_start;
  if (elapsed >= static_cast<unsigned long>(m_duration)) {
    Finish();
    return;
  }
  // Example: width 400 at 0.125 remaining gives an offset of 50, truncated toward zero.
  m_offset = static_cast<int>(m_pos.Width() * Remaining(elapsed, m_duration));
  SetPos(m_pos);
  Invalidate();
}

std::vector<UiRect> CAnimationTabLayout::ArrangeChildren(const UiRect& area) {
  std::vector<UiRect> places = CTabLayout::ArrangeChildren(area);
  const int shown = GetCurSel();
  if (m_animating && shown >= 0 && shown < static_cast<int>(places.size())) {
    // A page entering from the right starts shifted right (positive dx); one entering from the
    // left starts shifted left.
    const int dx = m_fromRight ? m_offset : -m_offset;
    places[shown] = places[shown].Offset(dx, 0);
  }
  return places;
}

void CAnimationTabLayout::PaintChildren(CRenderContext& rc) {
  // The sliding page must not be drawn over the neighbours of the layout.
  CClipScope clip(rc, m_pos);
  CTabLayout::PaintChildren(rc);
}

bool CAnimationTabLayout::SetAttribute(const std::string& name, const std::string& value) {
  int n = 0;
  if (name == "animationduration") {
    // An unparsable value leaves the duration as it was. A negative value becomes 0, which turns
    // the slide off.
    if (ParseInt(value, n)) m_duration = std::max(n, 0);
    return true;
  }
  return CTabLayout::SetAttribute(name, value);
}
