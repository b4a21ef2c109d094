#include "dialogs/PopupMenuWnd.h"

#include "toolkit/controls/Control.h"
#include "dialogs/ShadowWnd.h"

CPopupMenuWnd::CPopupMenuWnd(std::string layout, const UiRect& margins, bool keepInsideDown, WPARAM first,
                             LPARAM second)
    : m_layout(std::move(layout)), m_margins(margins), m_keepInsideDown(keepInsideDown), m_first(first), m_second(second) {}

bool CPopupMenuWnd::Show(CControl* ownerControl, int x, int y, CPaintManager* ownerPm) {
  return Show(ownerControl, [x, y](UiSize) { return UiPoint{x, y}; }, ownerPm);
}

bool CPopupMenuWnd::Show(CControl* ownerControl, const std::function<UiPoint(UiSize)>& corner,
                         CPaintManager* ownerPm) {
  m_ownerControl = ownerControl;
  m_ownerPm = ownerControl && ownerControl->GetManager() ? ownerControl->GetManager() : ownerPm;
  const HWND owner = m_ownerPm ? m_ownerPm->GetPaintWindow() : nullptr;
  // The shadow first, so that the menu created after it lies above it.
  CShadowWnd* shadow = MakeShadow();
  m_shadowWnd = shadow->CreateFor(owner);
  if (!m_shadowWnd) delete shadow;  // its window never began, so it has had no final message
  SetRegionInsets(m_margins);
  // A window that fails after it began to exist has had its final message, which deleted the
  // object and the shadow; otherwise both go here.
  bool gone = false;
  m_goneFlag = &gone;
  const bool opened = OpenLayout(owner, m_layout, corner, {true, m_keepInsideDown, true});
  if (gone) return false;
  m_goneFlag = nullptr;
  if (!opened) {
    if (IsWindow(m_shadowWnd)) DestroyWindow(m_shadowWnd);
    delete this;
    return false;
  }
  InitMenu();
  // The window that opened the menu keeps looking active while the menu has the focus.
  if (const HWND top = GetAncestor(m_hWnd, GA_ROOTOWNER); top && top != m_hWnd) {
    ::SendMessageA(top, WM_NCACTIVATE, TRUE, 0);
  }
  return true;
}

void CPopupMenuWnd::SendToOwner(const std::string& type) {
  if (m_ownerPm) m_ownerPm->SendNotify(m_ownerControl, type, m_first, m_second, true);
}

void CPopupMenuWnd::FollowWithShadow() {
  if (!IsWindow(m_shadowWnd)) return;
  RECT r;
  GetWindowRect(m_hWnd, &r);
  // Over the whole menu (the picture shows in the menu's margins), just below it.
  SetWindowPos(m_shadowWnd, m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

LRESULT CPopupMenuWnd::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOVE:
      FollowWithShadow();
      break;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) FollowWithShadow();
      break;  // the popup clips itself to its margins
    case WM_KILLFOCUS:
      // The shadow is part of the menu: the focus comes back rather than closing it.
      if (reinterpret_cast<HWND>(wParam) == m_shadowWnd && m_shadowWnd) {
        ::SetFocus(m_hWnd);
        return 0;
      }
      break;  // the popup closes when the focus goes anywhere else
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) Close(1);
      return 0;
    case WM_MOUSEWHEEL:
      return 0;
    default:
      break;
  }
  return CPopupWnd::HandleMessage(msg, wParam, lParam);
}

void CPopupMenuWnd::Notify(UiNotification& msg) {
  if (msg.type == "itemselect") Close(1);
}

void CPopupMenuWnd::OnFinalMessage(HWND wnd) {
  CPopupWnd::OnFinalMessage(wnd);
  if (IsWindow(m_shadowWnd)) DestroyWindow(m_shadowWnd);
  if (m_goneFlag) *m_goneFlag = true;
  delete this;
}
