// Opens the real main window with a few rows in each list, for eyes: scripts/screenshot starts it
// and photographs the screen. The rows show the states a conversion goes through.
// With --account, a loopback service stand-in signs that user in, so the title bar shows the account.
// With --start the shown tab's start button is pressed (the operations tab merges its rows), and
// the stand-in converter answers each job after a second; --rows gives "PDF转文件" that many rows.
//   app_demo.exe [--tab <0|1|2>] [--empty] [--account <name>] [--start] [--rows <n>] [--exit-after <ms>]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "app/MorvaneWnd.h"
#include "toolkit/controls/Option.h"
#include "toolkit/windows/PaintManager.h"
#include "pipeline/PipelineState.h"
#include "tests/support/ServiceStandIn.h"
#include "toolkit/drawing/Skin_win.h"

namespace {

const char* const kOptions[] = {"opt_pdf2other", "opt_other2pdf", "opt_operPdf"};
const char* const kLists[] = {"list_pdf2other", "list_other2pdf", "list_operpdf"};

void CALLBACK QuitOnTimer(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

// The toolkit's message loop, except that the runtime offer never comes: it would cover the
// window (its own window is photographed by dialogs_demo). Its timer is armed as the window
// finishes its start, after the first frame.
void RunWithoutRuntimeOffer(HWND wnd) {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == wnd && msg.message == WM_TIMER && msg.wParam == CMorvaneWnd::kRuntimeOfferTimer) {
      KillTimer(wnd, CMorvaneWnd::kRuntimeOfferTimer);
      continue;
    }
    if (CPaintManager::TranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// What the rows of a list show, as if the converter had answered.
void ShowStates(CPaintManager& pm, int list) {
  auto* control = dynamic_cast<CList*>(pm.FindControl(kLists[list]));
  if (!control) return;
  const struct {
    const char* pages;
    int progress;
    const char* text;
  } states[] = {{"12", 100, "转换成功"}, {"36", 64, "64%"}, {"有密码", 0, "0%"}, {"8", 0, "转换失败"}};
  for (int i = 0; i < control->GetCount() && i < 4; ++i) {
    JobRow row(control->GetItemAt(i));
    row.SetPageText(states[i].pages);
    row.SetProgress(states[i].progress, states[i].text);
    if (states[i].progress > 60) row.SetProgressTextColour(kLightTextColour);
  }
}

void FillLists(CMorvaneWnd& wnd, int pdfRows) {
  const char* const pdfs[] = {"年度财务报告.pdf", "产品说明书（第三版）.pdf", "合同扫描件.pdf", "会议纪要.pdf"};
  for (int i = 0; i < pdfRows; ++i) {
    const std::string number = i < 4 ? std::string() : std::to_string(i / 4) + "_";
    wnd.RegisterPdfToFile(wnd.SelectedFormatIndex(), std::string("D:\\文档\\") + number + pdfs[i % 4]);
  }
  for (const char* name : {"项目计划.docx", "销售数据.xlsx", "发布会.pptx", "封面.png", "厂房平面图.dwg"})
    wnd.RegisterToPdfFile(std::string("D:\\资料\\") + name);
  const char* opers[] = {"第一章.pdf", "第二章.pdf", "第三章.pdf", "附录.pdf"};
  for (int i = 0; i < 4; ++i) wnd.RegisterOperFile(i == 0, i == 3, std::string("D:\\书稿\\") + opers[i]);
}

// Tells the stand-in converter beside the demo to answer page counts at once and each job after a
// second, through a script file in the demo's profile.
void ScriptConverter(const std::string& profile) {
  const std::string path = profile + "\\converter-script.txt";
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fputs("pages\t*\t12\nprogress\t*\t30\ndelay\t*\t1000\n", file);
    std::fclose(file);
  }
  SetEnvironmentVariableA("LUMVEX_STANDIN_SCRIPT", path.c_str());
}

// Presses the start button of the tab; the operations tab merges its rows into one PDF.
void StartTab(CMorvaneWnd& wnd, int tab) {
  CPaintManager& pm = wnd.GetPaintManager();
  if (tab == 2) {
    if (auto* merge = dynamic_cast<COption*>(pm.FindControl("opt_pdfmerge"))) merge->Selected(true);
  }
  const char* const buttons[] = {"btn_conver_pdf2other", "btn_conver_other2pdf", "btn_conver_operpdf"};
  pm.SendNotify(pm.FindControl(buttons[tab]), "click");
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int tab = 0, exitAfter = 0, pdfRows = 4;
  bool empty = false, start = false;
  std::string account;
  for (int i = 1; i < __argc; ++i) {
    if (!std::strcmp(__argv[i], "--empty")) empty = true;
    if (!std::strcmp(__argv[i], "--start")) start = true;
    if (i + 1 == __argc) break;
    if (!std::strcmp(__argv[i], "--tab")) tab = std::atoi(__argv[i + 1]) % 3;
    if (!std::strcmp(__argv[i], "--exit-after")) exitAfter = std::atoi(__argv[i + 1]);
    if (!std::strcmp(__argv[i], "--account")) account = __argv[i + 1];
    if (!std::strcmp(__argv[i], "--rows")) pdfRows = std::atoi(__argv[i + 1]);
  }
  std::unique_ptr<ServiceStandIn> service;
  if (!account.empty()) {
    service = std::make_unique<ServiceStandIn>(ServiceStandIn::ConfiguredPort());
    service->Script("GetUserInfo", ServiceStandIn::Json(R"({"resultCode":"200","resultData":{"loginstatus":1,)"
                                                        R"("userid":1,"username":")" + account + "\"}}"));
  }
  // A profile of its own, so that the demo leaves the user's settings alone.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string profile = std::string(temp) + "lumvex-demo";
  CreateDirectoryA(profile.c_str(), nullptr);
  SetEnvironmentVariableA("USERPROFILE", profile.c_str());
  if (start) ScriptConverter(profile);
  skin::SetInstance(instance);
  if (FAILED(CoInitialize(nullptr)) || !skin::LoadArchiveResource(instance, 102)) return 1;

  auto* wnd = new CMorvaneWnd();
  if (!wnd->Create(nullptr, "MORVANE", WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE)) return 1;
  if (!empty) FillLists(*wnd, pdfRows);
  // Rows that show a conversion's states, unless a real start is to show them.
  if (!empty && !start) {
    for (int list = 0; list < 3; ++list) ShowStates(wnd->GetPaintManager(), list);
  }
  if (auto* option = dynamic_cast<COption*>(wnd->GetPaintManager().FindControl(kOptions[tab]))) option->Selected(true);
  wnd->CenterWindow();
  wnd->ShowWindow(true);
  if (start) StartTab(*wnd, tab);
  if (exitAfter > 0) SetTimer(nullptr, 0, exitAfter, QuitOnTimer);
  RunWithoutRuntimeOffer(wnd->GetHWND());
  return 0;
}
