/*
 * Window helpers for the dialog tests, all working through Win32 handles. A control is found by
 * reading the window object stored in the handle's user data and asking that object's paint
 * manager for it. The control is then placed or clicked by converting its client rectangle to the
 * screen. A timer closes a modal box that a test forgot to answer, and tasks are posted to the
 * owner's paint manager so they run inside whatever message loop is pumping.
 */
#include "tests/dialogs/DialogTestSupport.h"

#include "toolkit/windows/PopupWnd.h"
#include "toolkit/windows/SkinWindow.h"
#include "toolkit/drawing/Skin_win.h"

void UseProgramSkin() { skin::LoadArchiveResource(GetModuleHandleA(nullptr), 102); }

void COwnerWindow::Notify(UiNotification& msg) {
  if (msg.type == "windowinit") return;
  // A notification without a sender leaves the middle part empty, as in "type::0:0".
  heard.push_back(msg.type + ":" + (msg.sender ? msg.sender->GetName() : "") + ":" + std::to_string(msg.wParam) + ":" +
                  std::to_string(msg.lParam));
}

HWND FindWindowOfClass(const char* windowClass) { return FindWindowExA(nullptr, nullptr, windowClass, nullptr); }

CControl* ControlOf(HWND wnd, const std::string& name) {
  auto* window = reinterpret_cast<CWindowWnd*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
  if (!IsWindow(wnd) || !window) return nullptr;
  UpdateWindow(wnd);  // a pending layout is done before anyone looks at where controls are
  // Only skinned windows and popups are searched; any other window object gives null.
  if (auto* skinned = dynamic_cast<CSkinWindow*>(window)) return skinned->GetPaintManager().FindControl(name);
  if (auto* popup = dynamic_cast<CPopupWnd*>(window)) return popup->GetPaintManager().FindControl(name);
  return nullptr;
}

RECT ScreenRectOf(HWND wnd, const CControl& control) {
  const UiRect& pos = control.GetPos();
  POINT tl = {pos.left, pos.top}, br = {pos.right, pos.bottom};
  ClientToScreen(wnd, &tl);
  ClientToScreen(wnd, &br);
  return {tl.x, tl.y, br.x, br.y};
}

void ClickControl(HWND wnd, const std::string& name) {
  if (CControl* control = ControlOf(wnd, name)) {
    const UiRect& pos = control->GetPos();
    ClickAt(wnd, (pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
  }
}

namespace {

// The box closes with kUnanswered as the close message's wParam.
void CALLBACK CloseWithUnanswered(HWND wnd, UINT, UINT_PTR, DWORD) { PostMessageA(wnd, WM_CLOSE, kUnanswered, 0); }

}  // namespace

void CloseUnanswered(HWND box) { SetTimer(box, 0x7E57, 5000, CloseWithUnanswered); }

void RunSoon(CTestWindow& owner, std::function<void()> task) { owner.GetPaintManager().PostTask(std::move(task)); }

RECT WindowRectOf(HWND wnd) {
  RECT r = {};
  GetWindowRect(wnd, &r);
  return r;
}

RECT WorkArea() {
  RECT r;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}
