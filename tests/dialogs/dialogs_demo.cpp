// Opens one of the dialog windows over the toolkit's demo window, for eyes: scripts/screenshot
// starts it and photographs the screen.
//   dialogs_demo.exe --show <window> [--exit-after <ms>]
//   window: message, messagetip, messagetip-alone, toast, loading, traymenu, traymenu-top, mainmenu, accountmenu, about,
//           history (over a history database of sample records in the temporary folder), password,
//           passwordrow (asking for a merge row), selpage, login, login-account, update, update-progress,
//           netdownload, customer (the service windows; the downloads come slowly from a loopback
//           server of the demo's own)
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "service/ui/CstmrSerWnd.h"
#include "dialogs/DialogHelpers.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "storage/HistoryStore.h"
#include "storage/ui/HistoryWnd.h"
#include "service/ui/LoginWnd.h"
#include "tests/support/LoopbackHttpServer.h"
#include "service/ui/NetDownLoadWnd.h"
#include "pipeline/ui/PassWordWnd.h"
#include "pipeline/ui/SelPageWnd.h"
#include "toolkit/windows/SkinWindow.h"
#include "toolkit/drawing/Skin_win.h"
#include "service/ui/UpdateWnd.h"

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

// A history of the PDF-to-other area in a profile folder of its own under the temporary folder,
// made afresh: finished and unfinished jobs, short, long and Chinese names.
void MakeSampleHistory() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string profile = std::string(temp) + "lumvex-history-demo";
  CreateDirectoryA(profile.c_str(), nullptr);
  SetEnvironmentVariableA("USERPROFILE", profile.c_str());
  DeleteFileA(HistoryDatabasePath().c_str());
  CreateHistoryTable();
  const char* const names[] = {"产品说明书.pdf", "2019年度财务审计报告（终稿）.pdf", "quarterly_financial_report.pdf",
                               "会议纪要.pdf", "Annual-Summary-2019.pdf", "项目投标文件技术部分最终版本.pdf"};
  for (int i = 0; i < 24; ++i) {
    const std::string name = names[i % 6];
    const std::string source = "C:\\Users\\测试\\Documents\\" + name;
    InsertHistory({source, name, "", "", "0"});
    const std::string output = name.substr(0, name.size() - 4) + (i % 3 ? ".docx" : ".xlsx");
    if (i % 4 != 1) MarkHistoryDone({source, "D:\\输出\\" + output, output, "0"});
  }
}

// A download that stops at 42% and stays there for the photograph.
std::string SlowDownloadUrl() {
  static LoopbackHttpServer server([](const HttpRequest&) {
    HttpResponse response;
    response.body.assign(1000000, 'x');
    response.pauseAfter = 420000;
    response.pauseMs = 60000;
    return response;
  });
  return server.Url("/setup.exe");
}

// Clicks a control of a window of the class once the window is up.
void ClickSoon(const char* windowClass, const char* control) {
  g_backdrop->GetPaintManager().PostTask([=] { ClickControl(FindWindowOfClass(windowClass), control); });
}

void OpenServiceWindow(const std::string& window) {
  const HWND owner = g_backdrop->GetHWND();
  const UtilsCurl::CHttpClient client;
  RemoteConfig offer{"", "1.2.0.0", SlowDownloadUrl(),
                     "1. 新增PDF压缩功能，压缩率更高\n2. 优化了Word转换的排版效果\n3. 修正了若干已知问题"};
  if (window == "login-account") {
    g_backdrop->GetPaintManager().PostTask([] {
      const HWND login = FindWindowOfClass("UILoginWnd");
      ClickControl(login, "blogin_ph");
      if (CControl* phone = ControlOf(login, "edit_phone")) phone->SetText("12345678901");
    });
  }
  if (window == "login" || window == "login-account") ShowLoginWindow(owner);
  if (window == "update-progress") ClickSoon("UIUpdateWnd", "btn_update");
  if (window == "update" || window == "update-progress") OfferUpdate(owner, offer, client, "1.0.0.0");
  if (window == "netdownload") OfferRuntimeInstall(owner, client, [] { return false; }, SlowDownloadUrl());
  if (window == "customer") OpenCustomerService(owner, "http://127.0.0.1:9/kf");
}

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
  } else if (window == "traymenu" || window == "traymenu-top") {
    // A tray at the bottom of the screen, or at its top, where the menu opens downwards.
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    ShowTrayMenu(pm, {area.right - 200, window == "traymenu" ? area.bottom - 10 : area.top + 5});
  } else if (window == "mainmenu") {
    if (CControl* button = pm.FindControl("maxbtn")) ShowMainMenu(*button);
  } else if (window == "accountmenu") {
    if (CControl* button = pm.FindControl("title")) ShowAccountMenu(*button, "12345678901");
  } else if (window == "about") {
    ShowAbout(owner);
  } else if (window == "history") {
    MakeSampleHistory();
    ShowHistoryWindow(owner, 0);
  } else if (window == "password") {
    // As a job's reply asks for it; "passwordrow" as a row of a merge does.
    ShowPasswordDialog(owner, "C:\\文档\\年度财务报告.pdf", nullptr);
  } else if (window == "passwordrow") {
    ShowPasswordDialog(owner, "D:\\合并\\加密的合同.pdf", nullptr);
  } else if (window == "selpage") {
    AskPageRange(owner, 0, 0, {"3", "12"});
  } else {
    OpenServiceWindow(window);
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
