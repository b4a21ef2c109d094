// Opens one of the dialog windows over the toolkit's demo window, for eyes: scripts/screenshot
// starts it and photographs the screen.
//   dialogs_demo.exe --show <window> [--exit-after <ms>]
//   window: message, messagetip, messagetip-alone, toast, loading, traymenu, mainmenu, accountmenu, about
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "DialogHelpers.h"
#include "SkinWindow.h"
#include "Skin_win.h"

namespace {

class CBackdrop : public CSkinWindow {
 protected:
  const char* GetWindowClassName() const override { return "UIDialogsDemoWnd"; }
  std::string GetSkinFile() const override { return "demo.xml"; }
  LRESULT HandleCustomMessage(UINT msg, WPARAM, LPARAM, bool& handled) override {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    handled = false;
    return 0;
  }
};

CBackdrop* g_backdrop = nullptr;

// A toast lasts 1.5 seconds: a new one each second keeps one on the screen for the photograph.
void CALLBACK ToastAgain(HWND, UINT, UINT_PTR, DWORD) {
  ShowToast(g_backdrop->GetHWND(), "文件处理中,不能移除文件!", kToastShort);
}

void CALLBACK QuitOnTimer(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

void Open(const std::string& window) {
  const HWND owner = g_backdrop->GetHWND();
  UpdateWindow(owner);  // laid out, so that menus find their buttons where they are
  CPaintManager& pm = g_backdrop->GetPaintManager();
  if (window == "message") {
    AskQuestion(owner, "温馨提示！", "确定要退出LumvexPDF转换器吗?");
  } else if (window == "messagetip") {
    AskWithTip(owner, "温馨提示！", "是否退出登录?", "退出");
  } else if (window == "messagetip-alone") {
    AskWithTip(owner, "温馨提示！", "确定要清空列表吗?", "清空", false);
  } else if (window == "toast") {
    ToastAgain(nullptr, 0, 0, 0);
    SetTimer(nullptr, 0, 1000, ToastAgain);
  } else if (window == "loading") {
    ShowLoading(owner, "退出中");
  } else if (window == "traymenu") {
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    ShowTrayMenu(pm, {area.right - 200, area.bottom - 10});
  } else if (window == "mainmenu") {
    if (CControl* button = pm.FindControl("maxbtn")) ShowMainMenu(*button);
  } else if (window == "accountmenu") {
    if (CControl* button = pm.FindControl("title")) ShowAccountMenu(*button, "12345678901");
  } else if (window == "about") {
    ShowAbout(owner);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int exitAfter = 0;
  std::string window = "message";
  for (int i = 1; i + 1 < __argc; ++i) {
    if (!std::strcmp(__argv[i], "--exit-after")) exitAfter = std::atoi(__argv[i + 1]);
    if (!std::strcmp(__argv[i], "--show")) window = __argv[i + 1];
  }
  skin::SetInstance(instance);
  if (!skin::LoadArchiveResource(instance, 102)) return 1;
  g_backdrop = new CBackdrop;
  if (!g_backdrop->Create(nullptr, "LumvexPDF转换器", WS_POPUP | WS_CLIPCHILDREN, 0)) return 1;
  g_backdrop->CenterWindow();
  g_backdrop->ShowWindow(true);
  if (exitAfter > 0) SetTimer(nullptr, 0, exitAfter, QuitOnTimer);
  g_backdrop->GetPaintManager().PostTask([window] { Open(window); });
  return CPaintManager::MessageLoop();
}
