/*
 * Opens and runs a borderless top-most popup. Open creates the window while the controls wait in
 * m_pendingRoot; WM_CREATE, which arrives inside Create, hands them to the paint manager. Open
 * then moves the window into the work area of the monitor it landed on and lays it out. OpenLayout
 * first sets the manager to the owner's density and builds the layout, so the layout's size is
 * known before the window exists. HandleMessage closes the popup on Escape or when the focus
 * leaves for an outside window, and passes every message on to the paint manager before default
 * handling.
 */
#include "toolkit/windows/PopupWnd.h"

#include "toolkit/controls/Control.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "toolkit/core/PopupPlacement.h"
#include "toolkit/windows/WindowDpi_win.h"

namespace {

UiRect WorkAreaAt(const UiRect& r) {
  RECT rc{r.left, r.top, r.right, r.bottom};
  MONITORINFO mi = {};
  mi.cbSize = sizeof mi;
  // The nearest monitor is used, so a rectangle outside every screen still gets a work area.
  GetMonitorInfoA(MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &mi);
  return {mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom};
}

}  // namespace

CPopupWnd::~CPopupWnd() {
  // A window still up when the object goes is destroyed with it.
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

bool CPopupWnd::Open(HWND owner, std::unique_ptr<CControl> root, const UiRect& rect, const PopupPlacement& how) {
  if (IsOpen() || !root) return false;
  // Held here until WM_CREATE, which arrives during Create, attaches it to the paint manager;
  // dropped if the window cannot be made.
  m_pendingRoot = std::move(root);
  if (!Create(owner, "", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, rect.left,
              rect.top, rect.Width(), rect.Height())) {
    m_pendingRoot.reset();
    return false;
  }
  // The layout may have given the window its own size while it was built.
  RECT now;
  // The window's actual rectangle is read because the layout may have resized it while it was
  // built.
  GetWindowRect(m_hWnd, &now);
  const UiRect placed = ClampIntoArea({now.left, now.top, now.right, now.bottom},
                                      WorkAreaAt({now.left, now.top, now.right, now.bottom}), how.clampX, how.clampY);
  SetWindowPos(m_hWnd, HWND_TOPMOST, placed.left, placed.top, placed.Width(), placed.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_pm.UpdateLayout();  // controls have their places before anyone looks at them
  // Without activation the window was shown with SWP_NOACTIVATE and the owner keeps the focus.
  if (how.activate) {
    SetForegroundWindow(m_hWnd);
    SetFocus(m_hWnd);
  }
  return true;
}

bool CPopupWnd::OpenLayout(HWND owner, const std::string& layout, UiPoint at, const PopupPlacement& how) {
  // Wraps a fixed corner as a chooser that ignores the size.
  return OpenLayout(owner, layout, [at](UiSize) { return at; }, how);
}

bool CPopupWnd::OpenLayout(HWND owner, const std::string& layout, const std::function<UiPoint(UiSize)>& corner,
                           const PopupPlacement& how) {
  if (IsOpen()) return false;
  // Built before the window exists, at the density of the window that opens it.
  m_pm.SetDpi(WindowDpi(owner));
  std::unique_ptr<CControl> root = BuildLayout(layout, &m_pm);
  if (!root) return false;
  // The size is already in pixels of the owner's density, the units the corner chooser and Open
  // work in.
  const UiSize size = m_pm.GetInitSize();
  const UiPoint at = corner(size);
  return Open(owner, std::move(root), {at.x, at.y, at.x + size.cx, at.y + size.cy}, how);
}

void CPopupWnd::SetRegionInsets(const UiRect& insets) {
  m_insets = insets;
  ApplyRegion();
}

void CPopupWnd::ApplyRegion() {
  // Empty insets mean no region, and a minimised window is left as it is.
  if (!IsWindow(m_hWnd) || IsIconic(m_hWnd) || m_insets == UiRect{}) return;
  RECT r;
  GetWindowRect(m_hWnd, &r);
  const UiRect insets = m_pm.GetScale().Scale(m_insets);
  // In window coordinates: a 200x100 window with insets of 10 on each side at 96 dpi keeps (10,
  // 10) to (190, 90).
  HRGN region = CreateRectRgn(insets.left, insets.top, r.right - r.left - insets.right, r.bottom - r.top - insets.bottom);
  if (region && !SetWindowRgn(m_hWnd, region, TRUE)) DeleteObject(region);  // on success the window owns it
}

LRESULT CPopupWnd::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      m_pm.Init(m_hWnd);
      m_pm.AttachRoot(std::move(m_pendingRoot));
      m_pm.AddNotifier(this);
      return 0;
    case WM_KILLFOCUS: {
      const HWND next = reinterpret_cast<HWND>(wParam);
      // The focus moving to the popup itself or one of its child windows keeps it open; any other
      // window closes it.
      if (next != m_hWnd && !IsChild(m_hWnd, next)) Close(IDCANCEL);
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        Close(IDCANCEL);
        return 0;
      }
      break;
    case WM_SIZE:
      // The region is cut again for the new size.
      if (wParam != SIZE_MINIMIZED) ApplyRegion();
      break;
    default:
      break;
  }
  LRESULT result = 0;
  // Every message, including those the cases above only looked at, goes to the paint manager
  // before default handling.
  if (m_pm.MessageHandler(msg, wParam, lParam, result)) return result;
  return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

void CPopupWnd::OnFinalMessage(HWND) {
  m_pm.RemoveNotifier(this);
  // Receivers are removed and the control tree destroyed once the window is gone.
  m_pm.AttachRoot(nullptr);
}
