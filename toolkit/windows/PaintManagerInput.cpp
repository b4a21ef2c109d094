// The paint manager's message side: mouse, keyboard, timers, tooltips, painting and the
// pre-translation of queued messages.
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "toolkit/controls/Control.h"
#include "toolkit/windows/PaintManager.h"
#include "toolkit/drawing/TextCodec_win.h"
#include "toolkit/drawing/WindowShadow_win.h"
#include "toolkit/windows/WindowDpi_win.h"

namespace {

// The managers of this thread, for finding the one a queued message belongs to.
thread_local std::vector<CPaintManager*> t_managers;

// The wheel goes to the control under the mouse and on up its parents until one scrolls.
bool RouteWheel(CPaintManager& pm, WPARAM wParam, LPARAM lParam) {
  POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // screen coordinates
  // Hit testing works in client coordinates, so the point is moved there first.
  ScreenToClient(pm.GetPaintWindow(), &pt);
  // GET_WHEEL_DELTA_WPARAM is signed (for example -120 when rolling toward the user); going
  // through intptr_t sign-extends it, so a control reading wParam back as a signed value gets -120
  // and not a large unsigned number.
  ControlEvent event{UiEvent::ScrollWheel, pt.x, pt.y,
                     static_cast<WPARAM>(static_cast<intptr_t>(GET_WHEEL_DELTA_WPARAM(wParam))), 0};
  // One event object climbs the parent chain and the loop stops at the first control that sets
  // handled. A disabled control is skipped but does not stop the climb; false lets the message go
  // on to default handling.
  for (CControl* c = pm.FindControlAt(pt.x, pt.y); c && !event.handled; c = c->GetParent()) {
    if (c->IsEnabled()) c->DoEvent(event);
  }
  return event.handled;
}

}  // namespace

void CPaintManager::RegisterManager(CPaintManager* manager) {
  // Registering twice lists the manager once.
  if (std::find(t_managers.begin(), t_managers.end(), manager) == t_managers.end()) t_managers.push_back(manager);
}

void CPaintManager::UnregisterManager(CPaintManager* manager) {
  t_managers.erase(std::remove(t_managers.begin(), t_managers.end(), manager), t_managers.end());
}

UINT CPaintManager::WorkMessage() {
  // The same string gives the same id for the whole session; the static asks for it once per
  // process.
  static const UINT message = RegisterWindowMessageA("UIToolkitHandOff");
  return message;
}

bool CPaintManager::TranslateMessage(const MSG* msg) {
  // Walking up the parents lets messages for child windows reach the manager of their top window.
  // The first manager of this thread whose window matches gives the answer, even a refusal, and no
  // outer manager is asked; managers registered on other threads are never seen, since t_managers
  // is thread_local.
  for (HWND w = msg->hwnd; w; w = GetParent(w)) {
    for (CPaintManager* m : t_managers) {
      if (m->m_wnd != w) continue;
      LRESULT ignored = 0;
      return m->PreMessageHandler(msg->message, msg->wParam, msg->lParam, ignored);
    }
  }
  return false;
}

int CPaintManager::MessageLoop() {
  MSG msg;
  // GetMessageA answers 0 for WM_QUIT and -1 on failure, and the loop ends on both; after WM_QUIT,
  // msg.wParam holds the code given to PostQuitMessage.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // A message a filter consumed gets neither the system's key translation nor dispatch.
    if (!TranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}

bool CPaintManager::PreMessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A copy, so a filter that adds or removes filters (itself included) while it runs does not
  // break the loop; the first filter setting handled wins, and `result` stays untouched when none
  // does.
  const std::vector<IMessageFilterUI*> filters = m_filters;
  for (IMessageFilterUI* f : filters) {
    bool handled = false;
    const LRESULT r = f->MessageFilter(msg, wParam, lParam, handled);
    if (handled) {
      result = r;
      return true;
    }
  }
  return false;
}

bool CPaintManager::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Before Init there is no window and nothing is handled; a handled message answers 0 unless its
  // case sets otherwise.
  if (!m_wnd) return false;
  result = 0;
  // The hand-off message id is only known at run time, so it cannot be a case label and is tested
  // before the switch.
  if (msg == WorkMessage()) {
    RunHandOff();
    return true;
  }
  switch (msg) {
    case WM_PAINT:
      OnPaint();
      return true;
    case WM_ERASEBKGND:
      result = 1;  // the whole client area is painted from the back buffer
      return true;
    case WM_SIZE:
      // False is returned so default handling still runs. Minimised, the frame is dropped;
      // otherwise a layout pass is queued and the rounded corners are recut for the new size. The
      // shadow follows in both cases.
      if (wParam != SIZE_MINIMIZED) {
        NeedUpdate();
        ApplyRoundCorner();
      } else {
        m_backBuffer.Release();
      }
      UpdateShadow();
      return false;
    case WM_SHOWWINDOW:
      // Sent before the window changes state: a shadow must go now, it follows a show later.
      if (!wParam && m_shadow) m_shadow->Hide();
      // A window out of sight (in the tray, say) keeps no frame; the next paint makes one.
      if (!wParam) m_backBuffer.Release();
      return false;
    case WM_WINDOWPOSCHANGED:
      // Not answered here: the default handling turns position changes into WM_SIZE and WM_MOVE.
      UpdateShadow();
      return false;
    case kDpiChangedMessage:
      OnDpiChanged(wParam, lParam);
      return true;
    case WM_GETMINMAXINFO:
      // Answered here, so the system's own values for min and max are replaced only where
      // FillMinMaxInfo sets them.
      FillMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return true;
    case WM_TIMER: {
      // The frame-release timer has a fixed id below every control timer (they start at
      // kFrameReleaseTimer + 1) and is killed on its first firing, so it fires once per arming.
      if (wParam == kFrameReleaseTimer) {
        ::KillTimer(m_wnd, kFrameReleaseTimer);
        m_backBuffer.Release();
        return true;
      }
      auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const TimerEntry& t) { return t.native == wParam; });
      // A timer this manager did not make is left to default handling.
      if (it == m_timers.end()) return false;
      // The control gets its own id in wParam, not the native one.
      SendEvent(it->control, UiEvent::Timer, 0, 0, it->id);
      return true;
    }
    case WM_KEYDOWN:
      if (wParam == VK_TAB) {
        // GetKeyState is negative while Shift is down, so Tab moves forward and Shift+Tab back;
        // Tab is consumed even when no control takes the focus.
        MoveFocus(GetKeyState(VK_SHIFT) >= 0);
        return true;
      }
      if (!m_focus) return false;
      SendEvent(m_focus, UiEvent::KeyDown, 0, 0, wParam);
      return true;
    case WM_MOUSEWHEEL:
      return RouteWheel(*this, wParam, lParam);
    case WM_KILLFOCUS:
      HideToolTip();
      return false;
    case WM_DESTROY:
      m_shadow.reset();
      HideToolTip();
      return false;
    default:
      // Everything else is offered to the mouse handling, which answers false for messages it does
      // not know.
      return HandleMouse(msg, lParam);
  }
}

void CPaintManager::FillMinMaxInfo(MINMAXINFO& info) const {
  const UiSize minimum = GetMinInfo();
  // Zero or less keeps the system's minimum for that side.
  if (minimum.cx > 0) info.ptMinTrackSize.x = minimum.cx;
  if (minimum.cy > 0) info.ptMinTrackSize.y = minimum.cy;
  // A frameless window maximises to the work area of its monitor, not over the taskbar.
  MONITORINFO mi = {};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoA(MonitorFromWindow(m_wnd, MONITOR_DEFAULTTONEAREST), &mi)) {
    // The maximised position is given relative to the monitor, so the work area's offset inside it
    // is used: a 40-pixel taskbar at the top of a 1920x1080 monitor gives position (0, 40) and
    // size 1920x1040. If the monitor info cannot be read, the system's values stay.
    info.ptMaxPosition = {mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top};
    info.ptMaxSize = {mi.rcWork.right - mi.rcWork.left, mi.rcWork.bottom - mi.rcWork.top};
  }
}

bool CPaintManager::HandleMouse(UINT msg, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (msg) {
    case WM_MOUSEMOVE: {
      // A leave or hover report ends the tracking, so it is armed again on the next move and not
      // on every move.
      if (!m_trackingMouse) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE | TME_HOVER, m_wnd, HOVER_DEFAULT};
        m_trackingMouse = TrackMouseEvent(&tme) != FALSE;
      }
      // A control holding the capture gets every move, even outside itself, and hot tracking waits
      // until it lets go.
      if (m_captured) {
        SendEvent(m_captured, UiEvent::MouseMove, x, y);
        return true;
      }
      SetHot(FindControlAt(x, y), x, y);
      // m_hot is read again because the leave and enter handlers run inside SetHot and may change
      // it.
      if (m_hot) SendEvent(m_hot, UiEvent::MouseMove, x, y);
      return true;
    }
    case WM_MOUSEHOVER:
      m_trackingMouse = false;  // hover tracking ends with each report; the next move re-arms it
      ShowToolTip();
      return true;
    case WM_MOUSELEAVE:
      m_trackingMouse = false;
      HideToolTip();
      // While a control holds the capture, it stays hot until the button comes up.
      if (!m_captured) SetHot(nullptr, x, y);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      HideToolTip();
      // The window takes the keyboard focus on a click, so key messages for the focused control
      // arrive here.
      if (::GetFocus() != m_wnd) ::SetFocus(m_wnd);
      CControl* target = FindControlAt(x, y);
      // A click on nothing or on a disabled control goes to default handling.
      if (!target || !target->IsEnabled()) return false;
      m_captured = target;
      // With the window's capture the button-up arrives even when it happens outside the window.
      SetCapture(m_wnd);
      if (target->WantsFocus()) SetFocus(target);
      // The focus handlers run by SetFocus may have taken the capture away, and then the down
      // event is not sent.
      if (m_captured == target) {
        SendEvent(target, msg == WM_LBUTTONDOWN ? UiEvent::ButtonDown : UiEvent::DoubleClick, x, y);
      }
      return true;
    }
    case WM_LBUTTONUP: {
      CControl* target = m_captured;
      // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds no captured
      // control and sends no CaptureLost. The button-up goes to the control that got the
      // button-down, whatever lies under the pointer now.
      m_captured = nullptr;
      if (GetCapture() == m_wnd) ReleaseCapture();
      if (!target) return false;
      SendEvent(target, UiEvent::ButtonUp, x, y);
      return true;
    }
    case WM_CAPTURECHANGED:
      // A control loses its capture when another window takes it or it is released (lParam null);
      // a change back to this window itself is ignored.
      if (m_captured && reinterpret_cast<HWND>(lParam) != m_wnd) {
        CControl* lost = m_captured;
        m_captured = nullptr;
        SendEvent(lost, UiEvent::CaptureLost);
      }
      return false;
    default:
      return false;
  }
}

void CPaintManager::SendEvent(CControl* control, UiEvent type, int x, int y, WPARAM wParam) {
  // Null targets are ignored, so callers can pass m_hot or m_focus unchecked.
  if (!control) return;
  ControlEvent event{type, x, y, wParam, 0};
  control->DoEvent(event);
}

void CPaintManager::SetHot(CControl* control, int x, int y) {
  // The same control again sends nothing and keeps any tooltip up.
  if (control == m_hot) return;
  HideToolTip();
  CControl* old = m_hot;
  m_hot = control;
  if (old) SendEvent(old, UiEvent::MouseLeave, x, y);
  // Leave goes out before enter, and enter only if the leave handler has not changed m_hot
  // meanwhile.
  if (control && m_hot == control) SendEvent(control, UiEvent::MouseEnter, x, y);
}

void CPaintManager::OnControlHidden(CControl* control) {
  // Lets go of every state held by the control or by anything inside it.
  auto inside = [control](const CControl* c) {
    // A control counts as inside when it or any of its ancestors is `control`; null is never
    // inside.
    for (; c; c = c->GetParent()) {
      if (c == control) return true;
    }
    return false;
  };
  if (inside(m_captured)) {
    CControl* lost = m_captured;
    m_captured = nullptr;
    if (GetCapture() == m_wnd) ReleaseCapture();
    SendEvent(lost, UiEvent::CaptureLost);
  }
  if (inside(m_hot)) SetHot(nullptr, 0, 0);
  if (inside(m_focus)) SetFocus(nullptr);
}

void CPaintManager::MoveFocus(bool forward) {
  std::vector<CControl*> order;
  if (m_root) {
    // Visit order is the tab order; only enabled, shown controls that want the focus take part.
    m_root->Visit([&](CControl& c) {
      if (c.WantsFocus() && c.IsEnabled() && IsShown(&c)) order.push_back(&c);
    });
  }
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), m_focus);
  size_t next;
  if (it == order.end()) {
    // With no focus, or a focused control not in the list, Tab goes to the first and Shift+Tab to
    // the last.
    next = forward ? 0 : order.size() - 1;
  } else {
    const size_t at = static_cast<size_t>(it - order.begin());
    // Wraps at both ends. With 3 entries, forward from index 2 gives (2 + 1) % 3 = 0, and backward
    // from 0 gives (0 + 3 - 1) % 3 = 2; adding the size before subtracting keeps the unsigned
    // value from going below zero.
    next = forward ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
  }
  SetFocus(order[next]);
}

void CPaintManager::ShowToolTip() {
  if (!m_hot || m_hot->GetToolTip().empty()) return;
  // The tooltip window is made on first use and kept for later ones; it is owned by the paint
  // window.
  if (!m_toolTip) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_wnd, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!m_toolTip) return;
  }
  // Kept in a member, so the buffer lpszText points at lives past this call.
  m_toolTipText = AnsiToWideText(m_hot->GetToolTip());
  TTTOOLINFOW ti = {};
  ti.cbSize = sizeof ti;
  // A tracking tool placed at absolute screen coordinates: the position is set by hand below, not
  // taken from a tool rectangle.
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = m_wnd;
  ti.uId = 1;
  ti.lpszText = &m_toolTipText[0];
  // The one tool with uId 1 is removed and added again, which puts in the new text.
  SendMessageW(m_toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  POINT cursor;
  GetCursorPos(&cursor);
  // 20 96-dpi pixels below the cursor, which is 40 pixels at 192 dpi.
  SendMessageW(m_toolTip, TTM_TRACKPOSITION, 0, MAKELPARAM(cursor.x, cursor.y + m_scale.Scale(20)));
  SendMessageW(m_toolTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  // The owner is recorded so HideToolTip knows a tooltip is up.
  m_toolTipOwner = m_hot;
}

void CPaintManager::HideToolTip() {
  // With no tooltip showing there is nothing to do; the tooltip window itself stays for the next
  // one.
  if (!m_toolTipOwner || !m_toolTip) return;
  TTTOOLINFOW ti = {};
  ti.cbSize = sizeof ti;
  ti.hwnd = m_wnd;
  ti.uId = 1;
  SendMessageW(m_toolTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  m_toolTipOwner = nullptr;
}
