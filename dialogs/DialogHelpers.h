// One call for each of the small windows, as the rest of the program opens them. All of them run
// on the UI thread of `owner`, except CloseLoading, which any thread may call.
#pragma once

#include <windows.h>

#include <string>

#include "dialogs/ToastWnd.h"

class CControl;
class CPaintManager;

// Asks a question over `owner` (modal): 0 when confirmed with "确定", 1 when cancelled or closed.
UINT AskQuestion(HWND owner, const std::string& title, const std::string& text);
// The same with a confirm button of the caller's text, and without a cancel button when
// `showCancel` is false.
UINT AskWithTip(HWND owner, const std::string& title, const std::string& text, const std::string& confirmText,
                bool showCancel = true);
// Shows a toast centred over `owner` that closes by itself (kToastShort or kToastLong).
void ShowToast(HWND owner, const std::string& text, int kind = kToastShort);
// Shows a loading indicator over `owner` and disables `owner` until CloseLoading. An empty text
// shows "加载中". Answers the indicator's window, null when it could not be made (the owner then
// stays enabled).
HWND ShowLoading(HWND owner, const std::string& text);
// Closes a loading indicator (WM_CLOSE_LOADING) and enables its owner again.
void CloseLoading(HWND loading);
// The about window over `owner` (modal).
void ShowAbout(HWND owner);

// The popup menus of the main window. Each reports what is clicked as a notification of the
// owner's paint manager named after it, once the menu has handled the click. A menu closes when
// an entry is picked, on Escape and when it loses the focus:
//   tray menu     "menu_show", "menu_exit"   (at the cursor, 5 pixels right and 55 up, or down
//                                             where there is no room above: TrayMenuCorner)
//   main menu     "menu_web", "menu_about"   (under "btnMainMenu", sender: the button)
//   account menu  "btn_quit"                 (under the account button, sender: the button)
void ShowTrayMenu(CPaintManager& owner, POINT cursor);
void ShowMainMenu(CControl& menuButton);
void ShowAccountMenu(CControl& accountButton, const std::string& userName);
