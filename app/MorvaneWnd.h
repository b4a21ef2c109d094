// The main window: it owns the conversion engine (the work lists' bookkeeping, the queues and
// threads of the pipeline), the settings, the account, the HTTP client with its request worker
// and the tray icon for the life of its window. Its behaviours live in files named for them:
//
//   MorvaneWnd.cpp        construction, the routing of messages and notifications, the end
//   StartUp.cpp           the window's initialisation, step by step
//   Exit.cpp              the exit sequence and the closing question
//   Navigation.cpp        tabs, sub-kinds and output formats, output folders, caption buttons, menus
//   Conversions.cpp       starting a conversion of a list's rows
//   Tray.cpp              the tray icon's events and the tray menu
//   EngineRows.cpp        the rows as the conversion engine sees them: made, changed, read, asked
//   Account.cpp           the account refresh, the answers of the web service, logging out
//   ServiceWindows.cpp    the update offer and the runtime installation
//
// The work lists (WorkLists.h: adding, removing, reordering and opening rows) and the page ranges
// of rows (PageRanges.h) know the lists' controls and the engine, not this window: it hands them
// what they need.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/AccountState.h"
#include "pipeline/engine/ChannelLink_win.h"
#include "toolkit/controls/Control.h"
#include "pipeline/engine/ConversionEngine.h"
#include "pipeline/ConversionFamily.h"
#include "pipeline/engine/EngineRows.h"
#include "service/HttpClient.h"
#include "storage/Ini.h"
#include "pipeline/PageRangeChoice.h"
#include "pipeline/ui/RowRegistration.h"
#include "service/ServiceRequest.h"
#include "service/ServiceWorker.h"
#include "app/TrayIcon_win.h"
#include "app/WorkLists.h"
#include "platform/WindowMessages.h"
#include "dialogs/WindowWndEx.h"
#include "platform/WorkerThreads.h"

class CList;
class CTabLayout;
class CAnimationTabLayout;
class CLayoutTemplate;

class CMorvaneWnd : public CWindowWndEx, private EngineRows {
 public:
  static constexpr const char* kProductName = "LumvexPDF转换器";
  static constexpr UINT kIconResource = 101;
  // Close with this wParam to leave without the question.
  static constexpr WPARAM kCloseWithoutAsking = 6;
  // Offers the runtime installation when the converter's runtime is missing.
  static constexpr UINT kRuntimeOfferTimer = 2046;
  static constexpr UINT kRuntimeOfferDelayMs = 500;
  // Finishes the start once the first frame is painted (StartUp.cpp).
  static constexpr UINT kFinishStartUpTimer = 2047;
  // How long the exit waits for the worker threads to leave what they are doing.
  static constexpr std::chrono::milliseconds kWorkerExitBound{3000};

  CMorvaneWnd();
  ~CMorvaneWnd() override;

  // Registration of a file in a work list (WorkLists.h); files a list does not take are skipped.
  void RegisterPdfToFile(int formatIndex, const std::string& path) {
    m_workLists.RegisterPdfToFile(formatIndex, path);
  }
  void RegisterToPdfFile(const std::string& path) { m_workLists.RegisterToPdfFile(path); }
  // The operations list takes pictures too while text recognition is chosen.
  void RegisterOperFile(bool enablePreviousDown, bool disableNewDown, const std::string& path) {
    m_workLists.RegisterOperFile(enablePreviousDown, disableNewDown, StartKind(ConversionFamily::operto), path);
  }
  // The output format new rows of list 0 get, from the format options (Navigation.cpp).
  int SelectedFormatIndex() const;
  // The list of the selected function tab: 0, 1 or 2.
  int CurrentList() const;

  // UI thread: a busy family shows its playing animation instead of its start button.
  void ShowFamilyBusy(int family, bool busy);

  // Queues the account and configuration requests and re-arms their timer (Account.cpp).
  void RefreshAccount();
  // Every way out ends here, once (Exit.cpp).
  void ExitSequence();

 protected:
  const char* GetWindowClassName() const override { return "CMorvaneWnd"; }
  LRESULT OnCreate() override;
  void InitWindow() override;
  void OnFirstPaint() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnFinalMessage(HWND wnd) override;

 private:
  friend class CMorvaneWndTestApi;

  // MorvaneWnd.cpp
  void OnClick(CControl* sender, const std::string& name);
  void OnSelectChanged(const std::string& name);
  void OnItemSelect(const std::string& name, int item);
  bool IsSelected(const char* optionName) const;

  // StartUp.cpp
  void FinishStartUp();
  void LookUpControls();
  void ReadSystemVersion();
  void CheckRuntime();
  void ShowVersion();
  void CleanCommonFolder();

  // Exit.cpp
  void OnCloseRequest(WPARAM wParam);
  // Stops the engine and the request worker, each within the bound; false when a thread was
  // still inside its work (the window object then stays to the end of the process).
  bool StopWorkers();

  // Navigation.cpp
  void ShowFunctionTab(int page);
  void ChooseFormatGroup(const std::string& mainOption);
  void ApplyFormatIndex(int index);
  void OnOutputFolderChoice(int area, int item);
  void ChooseOutputFolder(int area);
  void LoadOutputFolder(int area);
  void OpenMainMenu(CControl* button);
  void OpenWebsite();
  void ShowToastText(const char* text);

  // The shown list and what an action on it needs of the window, for the work lists.
  ShownList Shown() const;

  // Conversions.cpp
  void StartConversion(int list);
  std::string StartKind(ConversionFamily family) const;
  void TellIfLibreOfficeMissing(int list, const std::string& kind);
  void TellLockedFile();

  // Tray.cpp
  void OnTrayIcon(LPARAM mouseMessage);
  void ShowFromTray();

  // EngineRows.cpp: the engine's interface to the rows.
  CControl* AddRow(ConversionFamily family, const std::string& path, int tag) override;
  void ChangeRow(CControl* row, const RowChange& change) override;
  void FamilyIdle(ConversionFamily family) override;
  void LockedFileFailed(ConversionFamily family) override;
  void RunOnUiThread(std::function<void()> task) override;
  std::optional<RowRead> ReadRow(ConversionFamily family, int index) override;
  RowRead ReadListedRow(CControl* row) override;
  void AskPassword(const std::string& path, std::function<void(const std::string&)> answered) override;
  WorkListTarget TargetOf(int list);

  // Account.cpp
  void OnAnswerEffects(const AnswerEffects& effects);
  void OnWebResult(const ServiceRequest& request, int code);
  void OpenAccountMenu(CControl* button);
  void LogOut();

  // ServiceWindows.cpp
  void CheckForUpdate();
  void OnRuntimeOfferTimer();

  std::array<WorkListControls, kFamilyCount> m_lists;
  CIni m_ini;
  CChannelLink m_link;
  ConversionEngine m_engine{*this, m_link, m_ini};
  NewRowOptions m_newRow;
  WorkLists m_workLists{m_lists, m_newRow, m_engine};
  AccountState m_account;
  RemoteConfig m_config;
  std::string m_clientId;
  UtilsCurl::CHttpClient m_httpClient;
  ServiceRequestQueue m_requests;
  ServiceContext m_service;
  UINT m_accountRefreshPeriodMs;
  CTrayIcon m_tray;
  bool m_modernDialogs = false;
  bool m_runtimeInstalled = false;
  bool m_startUpFinished = false;
  bool m_exited = false;
  bool m_libreOfficeToldMissing = false;
  // Whether the current start of "其他转PDF" has said already that a file is locked.
  bool m_lockedToldThisStart = false;
  // Set when a worker thread was still busy at the exit: the object then outlives its window.
  bool m_workersBusyAtExit = false;
  // The request worker ends with the engine's threads: it shares their running flag.
  WorkerThreads m_requestWorker{m_engine.Running()};

  // Controls of the layout the window reaches often.
  CControl* m_closeButton = nullptr;
  CControl* m_maxButton = nullptr;
  CControl* m_restoreButton = nullptr;
  CControl* m_minButton = nullptr;
  std::array<CControl*, kFamilyCount> m_tabOptions{};
  CAnimationTabLayout* m_tabSwitch = nullptr;
  CTabLayout* m_formatTabs = nullptr;
  std::array<CControl*, kFamilyCount> m_startButtons{};
  std::array<CControl*, kFamilyCount> m_busyAnimations{};
  CControl* m_versionLabel = nullptr;
};

// Written once by the main window's initialisation; read by worker threads and other windows.
extern std::atomic<HWND> g_hMainWnd;
extern std::atomic<CMorvaneWnd*> g_pMainWnd;
