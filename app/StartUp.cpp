// The main window's initialisation, in the order the rest of the program relies on: the
// page-count service is asked for before the channel exists, the worker threads start once the
// queues and the channel are ready.
//
// It comes in two parts. What the first frame shows (title, controls, the output folder, the
// version, the login button hidden) is set up before the window is painted; everything else,
// in the same order as ever, right after the first paint, so that the window appears without
// waiting for the database, the logs, the converter, the threads and the tray. Files dropped
// from the shell are taken once all of it is done. The second part is started
// by a timer armed at the end of the first: the system delivers a timer only when no paint is
// pending, so it follows the first frame, and a window that is not painted at once (started
// minimised, or hidden) still finishes its start.
#include "app/MorvaneWnd.h"

#include <shellapi.h>

#include "toolkit/controls/AnimationTabLayout.h"
#include "platform/BrowserEmulation.h"
#include "pipeline/Catalogue.h"
#include "service/ClientId.h"
#include "storage/DataFolder.h"
#include "platform/FileSystem.h"
#include "storage/HistoryStore.h"
#include "toolkit/controls/List.h"
#include "platform/WindowMessages.h"
#include "platform/ProgramIdentity.h"
#include "platform/ProgramLog.h"
#include "platform/StartupMarks_win.h"
#include "service/RuntimeCheck.h"
#include "toolkit/drawing/Skin_win.h"
#include "platform/SystemVersion.h"

namespace {

constexpr unsigned long kModernDialogMajorVersion = 6;

}  // namespace

LRESULT CMorvaneWnd::OnCreate() {
  MarkStartupPhase("window");
  return CWindowWndEx::OnCreate();
}

void CMorvaneWnd::InitWindow() {
  MarkStartupPhase("layout");
  SetIcon(kIconResource);
  SetWindowTextA(m_hWnd, kProductName);
  CenterWindow();
  g_hMainWnd = m_hWnd;
  for (auto& family : m_engine.State().families) {
    family.PendingCount = 0;
    family.BusyFlag = false;
  }
  m_config = RemoteConfig{};
  LookUpControls();
  g_pMainWnd = this;
  m_ini.SetPath(GetUserDataDir(true) + kSettingsFileName);
  LoadOutputFolder(0);
  ReadSystemVersion();
  m_account = AccountState{};
  // The account refresh's answer shows the login button or the account button again.
  if (CControl* login = m_pm.FindControl("UserLogin")) login->SetVisible(false);
  ShowVersion();
  ::SetTimer(m_hWnd, kFinishStartUpTimer, USER_TIMER_MINIMUM, nullptr);
  MarkStartupPhase("initialised");
}

void CMorvaneWnd::OnFirstPaint() {
  MarkStartupPhase("paint");
  WriteStartupMarks();
}

void CMorvaneWnd::FinishStartUp() {
  ::KillTimer(m_hWnd, kFinishStartUpTimer);
  if (m_startUpFinished || m_exited) return;
  m_startUpFinished = true;
  RegisterBrowserEmulation();
  CreateHistoryTable();
  CheckRuntime();
  // The HTTP library sets itself up with the first request, which loads the system's security
  // libraries only when the program first talks to the web service.
  StartProgramLogs(GetUserDataDir(true));
  MainLog()->info("{} {} started; converter runtime {}", ExeFileName(), ProgramVersion(),
                  m_runtimeInstalled ? "present" : "missing");
  m_clientId = ClientId();
  RefreshAccount();
  m_engine.OpenChannel();
  // The six worker threads: the engine's five, then the request worker.
  m_engine.StartThreads();
  m_requestWorker.Start([this] { ServiceWorker(m_service); });
  CleanCommonFolder();
  if (!m_runtimeInstalled) ::SetTimer(m_hWnd, kRuntimeOfferTimer, kRuntimeOfferDelayMs, nullptr);
  // Once initialised, the window takes files dropped from the shell and shows its tray icon.
  DragAcceptFiles(m_hWnd, TRUE);
  m_tray.Add(m_hWnd, skin::Instance(), kProductName);
}

void CMorvaneWnd::LookUpControls() {
  m_closeButton = m_pm.FindControl("closebtn");
  m_maxButton = m_pm.FindControl("maxbtn");
  m_restoreButton = m_pm.FindControl("restorebtn");
  m_minButton = m_pm.FindControl("minbtn");
  for (int list = 0; list < kFamilyCount; ++list)
    m_tabOptions[list] = m_pm.FindControl(FamilyInfoOf(static_cast<ConversionFamily>(list)).workAreaOption);
  m_tabSwitch = dynamic_cast<CAnimationTabLayout*>(m_pm.FindControl("tab_switch"));
  m_formatTabs = dynamic_cast<CTabLayout*>(m_pm.FindControl("tab_outfileext_pdf2other"));
  for (int list = 0; list < kFamilyCount; ++list) {
    const FamilyInfo& info = FamilyInfoOf(static_cast<ConversionFamily>(list));
    m_lists[list].holder = dynamic_cast<CTabLayout*>(m_pm.FindControl(info.innerPage));
    m_lists[list].list = dynamic_cast<CList*>(m_pm.FindControl(info.listControl));
    m_startButtons[list] = m_pm.FindControl(info.startButton);
    m_busyAnimations[list] = m_pm.FindControl(info.busyAnimation);
  }
  m_versionLabel = m_pm.FindControl("version");
}

void CMorvaneWnd::ReadSystemVersion() {
  unsigned long major = 0, minor = 0;
  GetNtVersion(major, minor);
  m_modernDialogs = major >= kModernDialogMajorVersion;
}

// The page-count service is started only when the converter can run; otherwise the runtime
// offer comes first (timer 2046).
void CMorvaneWnd::CheckRuntime() {
  m_runtimeInstalled = RuntimeInstalled();
  if (m_runtimeInstalled) SendMessage(WM_STARTPAGESERVER, kPageServiceSlot, 0);
}

void CMorvaneWnd::ShowVersion() {
  if (m_versionLabel) m_versionLabel->SetText("V" + ProgramVersion());
}

// Intermediate files of earlier runs go; sub-folders stay.
void CMorvaneWnd::CleanCommonFolder() { DeleteFilesInFolder(false, GetUserDataDir(true) + "common", "*"); }
