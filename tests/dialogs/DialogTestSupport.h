// Helpers of the dialog tests: the program's own skin, an owner window that records what reaches
// it, and reaching into a dialog or menu by its window handle as a user's eyes and mouse would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/Control.h"
#include "tests/toolkit/ToolkitTestSupport.h"

// Makes the skin embedded in the test program the process's skin.
void UseProgramSkin();

// An owner window (the skin's demo window, with buttons in its title bar to open menus under); it
// records every notification but "windowinit" with its two values, as "type:sender:wParam:lParam".
class COwnerWindow : public CTestWindow {
 public:
  COwnerWindow() : CTestWindow("demo.xml") {}
  void Notify(UiNotification& msg) override;
  std::vector<std::string> heard;
};

// The first top-level window of a window class; null when there is none.
HWND FindWindowOfClass(const char* windowClass);
// A control of the skinned window or popup behind a handle; null when there is none.
CControl* ControlOf(HWND wnd, const std::string& name);
// The control's rectangle in screen coordinates.
RECT ScreenRectOf(HWND wnd, const CControl& control);
// Clicks the middle of a control of the window.
void ClickControl(HWND wnd, const std::string& name);
// Should a modal box still be up after five seconds (a test's answer missed it), closes it with
// the result kUnanswered, so that the test fails rather than waits for ever.
constexpr UINT kUnanswered = 99;
void CloseUnanswered(HWND box);
// Runs `task` once the owner's thread next dispatches messages (inside a modal loop, say).
void RunSoon(CTestWindow& owner, std::function<void()> task);
RECT WindowRectOf(HWND wnd);
RECT WorkArea();
