/*
 * Opens the program's small windows: message boxes, toasts, a loading indicator, the about window,
 * and the tray, main and account menus. Each window is made with new and shown at once, and none
 * is deleted here. ShowLoading disables the owner and CloseLoading enables it again, so the two
 * must be paired.
 */
#include "dialogs/DialogHelpers.h"

#include <map>

#include "dialogs/AboutWnd.h"
#include "toolkit/controls/Control.h"
#include "dialogs/LoadingWnd.h"
#include "dialogs/MenuRWnd.h"
#include "dialogs/MessageBoxes.h"
#include "toolkit/windows/PaintManager.h"
#include "dialogs/TopBoxWnd.h"
#include "dialogs/TrayMenuPlacement.h"

namespace {

// Opens a title-bar menu with its top-left corner `dx` pixels left of the button and 30 pixels
// below the top of the window (96-dpi pixels, at the window's density).
void ShowTitleBarMenu(CControl& button, int dx, CTopBoxWnd* menu) {
  CPaintManager* pm = button.GetManager();
  // Without a paint manager the default scale is used, and the point stays in client coordinates.
  const DpiScale scale = pm ? pm->GetScale() : DpiScale();
  // x is the button's left edge less the scaled offset; y is measured from the window's top, not
  // from the button.
  POINT at = {button.GetPos().left - scale.Scale(dx), scale.Scale(30)};
  if (pm) ClientToScreen(pm->GetPaintWindow(), &at);
  menu->Show(&button, at.x, at.y, pm);
}

// The work area of the monitor that shows the point.
UiRect WorkAreaAt(POINT point) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  // A point off every monitor falls to the nearest one, so the work area is always filled.
  GetMonitorInfoA(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
  return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

}  // namespace

UINT AskQuestion(HWND owner, const std::string& title, const std::string& text) {
  // The title is passed again to ShowModalOver, whose result is returned.
  return (new CMessageBox(title, text))->ShowModalOver(owner, title);
}

UINT AskWithTip(HWND owner, const std::string& title, const std::string& text, const std::string& confirmText,
                bool showCancel) {
  return (new CMessageBoxTip(title, text, confirmText, showCancel))->ShowModalOver(owner, title);
}

void ShowToast(HWND owner, const std::string& text, int kind) { (new CToastWnd(text, kind))->ShowOver(owner, ""); }

HWND ShowLoading(HWND owner, const std::string& text) {
  const HWND loading = (new CLoadingWnd(text))->ShowOver(owner, "");
  // The owner is disabled only when the indicator was shown, so a failed show leaves the owner
  // usable.
  if (loading && owner) EnableWindow(owner, FALSE);
  return loading;
}

void CloseLoading(HWND loading) {
  // A handle that is already gone is ignored, and the owner is left as it is.
  if (!IsWindow(loading)) return;
  // The owner gets its input back before the indicator goes, so the focus stays in the program.
  const HWND owner = GetWindow(loading, GW_OWNER);
  SendMessageA(loading, WM_CLOSE_LOADING, 0, 0);
  if (owner) EnableWindow(owner, TRUE);
}

void ShowAbout(HWND owner) { (new CAboutWnd)->ShowModalOver(owner, "关于我们"); }

void ShowTrayMenu(CPaintManager& owner, POINT cursor) {
  const std::map<std::string, bool> entries = {{"show", true}, {"exit", true}};
  const UiRect area = WorkAreaAt(cursor);
  const DpiScale scale = owner.GetScale();
  // The menu calls this with its own size; cursor, work area and scale are captured by value.
  const auto corner = [cursor, area, scale](UiSize size) {
    return TrayMenuCorner({cursor.x, cursor.y}, size, area, scale);
  };
  (new CMenuRWnd(entries, "menutrayicon.xml"))->Show(nullptr, corner, &owner);
}

void ShowMainMenu(CControl& menuButton) {
  // The main menu opens 40 scaled pixels left of its button, the account menu 30.
  ShowTitleBarMenu(menuButton, 40,
                   new CTopBoxWnd("infomenu.xml", "file='infomenubk.png' corner='1,1,1,1'", {1, 8, 1, 1}, 0,
                                  CTopBoxWnd::kMainMenu, ""));
}

void ShowAccountMenu(CControl& accountButton, const std::string& userName) {
  ShowTitleBarMenu(accountButton, 30,
                   new CTopBoxWnd("loginmenu.xml", "file='loginmenubk.png' corner='1,1,1,1'", {6, 10, 6, 7}, 0,
                                  CTopBoxWnd::kAccountMenu, userName));
}
