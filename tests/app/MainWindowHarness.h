// Hosting the real main window in a test's own process: a profile folder of its own, the
// program's skin, the window made without being shown, and a way into its state.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pipeline/ui/JobRow.h"
#include "toolkit/controls/List.h"
#include "app/MorvaneWnd.h"
#include "tests/storage/ScopedProfile.h"
#include "tests/support/TempFolder.h"

constexpr DWORD kLongestWorkerPauseMs = 120;

// Reaches into the main window for the tests, without widening its interface.
class CMorvaneWndTestApi {
 public:
  static MainPipeline& Pipeline(CMorvaneWnd& wnd) { return wnd.m_engine.State(); }
  // The rows as the engine reaches them.
  static EngineRows& Rows(CMorvaneWnd& wnd) { return wnd; }
  static CPaintManager& Manager(CMorvaneWnd& wnd) { return wnd.GetPaintManager(); }
  static const CTrayIcon& Tray(CMorvaneWnd& wnd) { return wnd.m_tray; }
  static CIni& Settings(CMorvaneWnd& wnd) { return wnd.m_ini; }
  static bool RuntimeInstalled(CMorvaneWnd& wnd) { return wnd.m_runtimeInstalled; }
  // Whether the part of the start that follows the first frame has run.
  static bool StartUpFinished(CMorvaneWnd& wnd) { return wnd.m_startUpFinished; }
  static void SetItemCounter(CMorvaneWnd& wnd, int list, int value) {
    wnd.m_engine.State().families[list].itemCounter = ItemCounter(value);
  }
  static void SetRefreshPeriod(CMorvaneWnd& wnd, UINT ms) { wnd.m_accountRefreshPeriodMs = ms; }
  // A folder search into the list, with the window's options as they stand.
  static void AddFolderFiles(CMorvaneWnd& wnd, int list, const std::string& folder) {
    ShownList shown = wnd.Shown();
    shown.list = list;
    shown.formatIndex = list == 0 ? wnd.SelectedFormatIndex() : 0;
    wnd.m_workLists.AddFolderFiles(shown, folder);
  }
  // The worker threads leave their loops: queued commands stay where the test can see them.
  static void StopPipelineWorkers(CMorvaneWnd& wnd) {
    wnd.m_engine.Running() = false;
    Sleep(kLongestWorkerPauseMs + 80);
  }
  // True when the runtime offer's timer was armed (it is stopped by asking).
  static bool StopRuntimeOfferTimer(CMorvaneWnd& wnd) {
    return KillTimer(wnd.GetHWND(), CMorvaneWnd::kRuntimeOfferTimer) != FALSE;
  }
  static const RemoteConfig& Config(CMorvaneWnd& wnd) { return wnd.m_config; }
};

// Writes the converter runtime's policy key for the test's life, or makes sure there is none
// (and removes one written meanwhile).
class RuntimeKey {
 public:
  explicit RuntimeKey(bool present);
  ~RuntimeKey();
  // False when the machine has a runtime of its own that the test cannot take away.
  bool ok() const { return m_ok; }

 private:
  bool m_created = false;
  bool m_absent = false;
  bool m_ok = true;
};

// The stand-in converter, Tarnel.exe beside the test program, records the argument string of
// every start in this file.
class ConverterRecord {
 public:
  ConverterRecord(const TempFolder& folder);
  ~ConverterRecord();
  std::vector<std::string> Starts() const;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// Tells the stand-in converter how to answer (see tests/support/ConverterStandIn_win.cpp), one
// rule per line, for the test's life.
class ConverterScript {
 public:
  ConverterScript(const TempFolder& folder, const std::vector<std::string>& rules);
  ~ConverterScript();
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  // Makes the main window (not shown) and lets it finish its start; false when it could not be
  // made. The runtime offer's timer is stopped, so that its window opens only in a test that
  // sends the timer itself.
  bool Open();
  // Makes the main window shown, as the program does, and leaves its messages to the test.
  bool OpenShown();
  bool RuntimeOfferArmed() const { return m_runtimeOfferArmed; }
  // Closes without asking, which destroys the window and runs the exit sequence.
  void CloseNow();
  bool IsOpen() const { return m_hwnd && IsWindow(m_hwnd); }

  CMorvaneWnd& wnd() { return *m_wnd; }
  HWND hwnd() const { return m_hwnd; }
  MainPipeline& pipeline() { return CMorvaneWndTestApi::Pipeline(*m_wnd); }
  CControl* Find(const std::string& name) { return CMorvaneWndTestApi::Manager(*m_wnd).FindControl(name); }
  // Sends a notification from a control to the window, as the toolkit does.
  void NotifyFrom(CControl* sender, const std::string& type, WPARAM wParam = 0);
  void Click(const std::string& name) { NotifyFrom(Find(name), "click"); }
  void Select(const std::string& option);
  // A family's (0, 1, 2) work list, one of its rows, and whether the family is idle: not busy,
  // its start button shown again.
  CList& List(int family);
  JobRow Row(int family, int index) { return JobRow(List(family).GetItemAt(index)); }
  bool Idle(int family);
  void ClickStart(int family);
  std::string DataFolder() const { return m_profile.path() + "\\LumvexConverter"; }

  TempFolder m_profile;

 private:
  ScopedProfile m_scope;
  CMorvaneWnd* m_wnd = nullptr;
  HWND m_hwnd = nullptr;
  bool m_runtimeOfferArmed = false;

  bool Make(DWORD style);
};

// The texts of the toasts on the screen now, of this thread or of another one (a worker's dialog).
std::vector<std::string> ToastTexts(DWORD thread = GetCurrentThreadId());
void CloseToasts();

// Types into the password dialog's box as a user does: a click into it makes its system edit,
// which gets the text.
void TypePassword(HWND dialog, const std::string& password);
