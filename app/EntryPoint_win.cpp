#include "app/EntryPoint_win.h"

#include "platform/CrashHandler_win.h"
#include "app/MorvaneWnd.h"
#include "toolkit/windows/PaintManager.h"
#include "platform/ProgramIdentity.h"
#include "platform/ProgramLog.h"
#include "platform/StartupMarks_win.h"
#include "toolkit/drawing/Skin_win.h"

namespace {

constexpr int kSkinResource = 102;

// A crash shows nothing; its dump is named in the log, for a support request.
void RecordCrash(const char*, const char* dumpPath) { MainLog()->critical("crash dump written: {}", dumpPath); }

}  // namespace

int RunMorvane(HINSTANCE instance) {
  MarkStartupPhase("entry");
  // Installs CrashFilter and keeps the system from showing critical-error and fault boxes.
  CrashHandlerScope crashHandler(RecordCrash);
  skin::SetInstance(instance);
  skin::SetResourceFolder(ExeFolder());
  if (FAILED(CoInitialize(nullptr))) return 0;
  // The skin archive is copied out of the resource into memory the program owns.
  if (!skin::LoadArchiveResource(instance, kSkinResource)) {
    CoUninitialize();
    return 0;
  }
  CMorvaneWnd* wnd = new CMorvaneWnd();
  if (wnd->Create(nullptr, "MORVANE", WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE)) {
    wnd->CenterWindow();
    wnd->ShowWindow(true);
    CPaintManager::MessageLoop();
  }
  skin::SetArchive(nullptr, 0);
  CoUninitialize();
  return 0;
}
