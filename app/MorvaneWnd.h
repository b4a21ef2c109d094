// The main window and the hub of the program: it holds everything the program shares (the work
// lists' bookkeeping, the queues between the threads, the settings, the account, the HTTP client,
// the tray icon) for the life of its window. Its behaviours live in files named for them:
//
//   MorvaneWnd.cpp        construction, the routing of messages and notifications, the end
//   StartUp.cpp           the window's initialisation, step by step
//   Exit.cpp              the exit sequence and the closing question
//   Navigation.cpp        tabs, sub-kinds and output formats, output folders, caption buttons, menus
//   WorkLists.cpp         adding, removing, reordering and opening the rows of the three lists
//   Conversions.cpp       starting a conversion of a list's rows
//   PageRanges.cpp        the page-range dialog of a row and the ranges it chooses
//   Tray.cpp              the tray icon's events and the tray menu
//   WorkerThreads_win.cpp the six worker threads, the channel server and the page-count service
//   PipelinePasses.cpp    one pass of each pipeline worker, and the launcher's job starts
//   MergeJob.cpp          the merge worker's job over all rows of the operations list
//   RowUpdates.cpp        the workers' decisions about rows and families, applied on the UI thread
//   Account.cpp           the account refresh, the answers of the web service, logging out
//   ServiceWindows.cpp    the update offer and the runtime installation
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "AccountState.h"
#include "Control.h"
#include "ConversionFamily.h"
#include "HttpClient.h"
#include "Ini.h"
#include "JobWatch_win.h"
#include "Launcher.h"
#include "PageRangeChoice.h"
#include "PasswordRequest.h"
#include "PipelineState.h"
#include "ReplyDispatch.h"
#include "RowChange.h"
#include "RowRegistration.h"
#include "ServiceRequest.h"
#include "StartPlan.h"
#include "ServiceWorker.h"
#include "TrayIcon_win.h"
#include "WindowWndEx.h"

class CList;
class CTabLayout;
class CAnimationTabLayout;

using MainPipeline = PipelineState<CControl, ServiceRequest>;

class CMorvaneWnd : public CWindowWndEx, private ReplySink<CControl>, private ConverterOutlet {
 public:
  static constexpr const char* kProductName = "LumvexPDF转换器";
  static constexpr UINT kIconResource = 101;
  // Close with this wParam to leave without the question.
  static constexpr WPARAM kCloseWithoutAsking = 6;
  // Offers the runtime installation when the converter's runtime is missing.
  static constexpr UINT kRuntimeOfferTimer = 2046;
  static constexpr UINT kRuntimeOfferDelayMs = 500;
  // Sent by the request worker with an answer's effects (wParam), applied on the UI thread before
  // the requesting window hears the outcome.
  static constexpr UINT kApplyAnswerMessage = WM_APP + 0x41;
  // Posted to itself after each "GetConfig" reply: the update offer is modal, and must not hold
  // the request worker inside its reply.
  static constexpr UINT kUpdateCheckMessage = WM_APP + 0x42;
  // Sent by the merge worker to read a row of the operations list on the UI thread (wParam: the
  // MergeRowRead to fill).
  static constexpr UINT kReadMergeRowMessage = WM_APP + 0x43;

  CMorvaneWnd();
  ~CMorvaneWnd() override;

  // The pipeline's shared state, for the worker threads and the channel's receive callback.
  MainPipeline& Pipeline() { return m_pipeline; }

  // Registration of a file in a work list (WorkLists.cpp); files a list does not take are skipped.
  void RegisterPdfToFile(int formatIndex, const std::string& path);
  void RegisterToPdfFile(const std::string& path);
  void RegisterOperFile(bool enablePreviousDown, bool disableNewDown, const std::string& path);
  // The output format new rows of list 0 get, from the format options (Navigation.cpp).
  int SelectedFormatIndex() const;
  // The list of the selected function tab: 0, 1 or 2.
  int CurrentList() const;

  // Any thread: has the change applied to the row on the UI thread, unless the row has been
  // removed by then. The caller knows the row is alive now (it holds the registry's lock, say).
  // False when the row is already gone.
  bool PostRowChange(CControl* row, const RowChange& change);
  // UI thread: a busy family shows its playing animation instead of its start button.
  void ShowFamilyBusy(int family, bool busy);

  // Channel receiver thread: a job instance's result has arrived on the slot.
  void JobResultArrived(int slot) { m_jobWatch.ResultArrived(slot); }

  // Queues the account and configuration requests and re-arms their timer (Account.cpp).
  void RefreshAccount();
  // Every way out ends here, once (Exit.cpp).
  void ExitSequence();

 protected:
  const char* GetWindowClassName() const override { return "CMorvaneWnd"; }
  LRESULT OnCreate() override;
  void InitWindow() override;
  void Notify(UiNotification& msg) override;
  LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void OnFinalMessage(HWND wnd) override;

 private:
  friend class CMorvaneWndTestApi;
  struct Workers;

  // The controls of one work list, looked up once at start-up.
  struct WorkListControls {
    CList* list = nullptr;
    CTabLayout* holder = nullptr;  // page 0 the empty-list hint, page 1 the list
  };

  // MorvaneWnd.cpp
  void OnClick(CControl* sender, const std::string& name);
  void OnSelectChanged(const std::string& name);
  void OnItemSelect(const std::string& name, int item);
  bool IsSelected(const char* optionName) const;
  WorkListTarget TargetOf(int list);

  // StartUp.cpp
  void LookUpControls();
  void ReadSystemVersion();
  void CheckRuntime();
  void ShowVersion();
  void CleanCommonFolder();

  // Exit.cpp
  void OnCloseRequest(WPARAM wParam);
  // Waits a moment for the worker threads to leave; false when one is still inside a pass.
  bool WaitForWorkers(DWORD ms) const;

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

  // WorkLists.cpp
  bool RefusedWhileBusy(int list, const char* toast);
  void AddFiles();
  void AddFolder();
  void AddFolderFiles(int list, const std::string& folder);
  void OnDropFiles(HDROP drop);
  void RegisterBatch(int list, const std::vector<std::string>& paths);
  void RemoveRow(CControl* button);
  void RemoveAllRows();
  void ExchangeRows(CControl* button, bool withRowAbove);
  void Renumber(int list, int from);
  void OpenResult(CControl* button, bool folderOnly);

  // Conversions.cpp
  void StartConversion(int list);
  void QueueSingleFileJobs(int list, ConversionFamily family, const std::string& kind);
  void QueueImagesIntoOne(int list);
  bool QueueListJob(int list, const char* verb, const char* kind, const ListJobInputs& inputs);
  std::vector<RowJobValues> RowJobValuesOf(int list);
  std::string StartKind(ConversionFamily family) const;
  void TellIfLibreOfficeMissing(int list, const std::string& kind);
  // The job of a password record goes again, with that password (UI thread, WM_RESUBMIT).
  void ResubmitWithPassword(const PasswordRecord& record);

  // MergeJob.cpp
  struct MergeRowRead;
  void BuildMergeJob();
  bool ReadMergeRow(MergeRowRead& read);
  void OnReadMergeRow(MergeRowRead& read);
  std::string AskRowPassword(int index, const std::string& path);

  // PageRanges.cpp
  void OpenPageRangeDialog(CControl* button);
  void ApplyPageRange(const PageRangeRecord& record);

  // Tray.cpp
  void OnTrayIcon(LPARAM mouseMessage);
  void ShowFromTray();

  // WorkerThreads_win.cpp
  void StartChannelServer();
  void StartWorkerThreads();
  void StartPageServer(int slot);

  // PipelinePasses.cpp: one pass of each pipeline worker, run on that worker's thread, and
  // where the launcher's commands go.
  void MergePass();
  void ResponsePass();
  void LauncherPass();
  void PasswordPass();
  bool SendToPageService(const std::string& command) override;
  void StartJob(int slot, const std::string& command) override;

  // RowUpdates.cpp: what the reply handling decided, from the response worker's thread.
  void ChangeRow(CControl* row, const RowChange& change) override;
  void ResultArrived(const ConverterReply& reply) override;
  void RecordSuccess(const HistoryUpdate& update) override;
  void FamilyIdle(ConversionFamily family) override;

  // Account.cpp
  void ApplyAnswer(const AnswerEffects& effects);
  void OnAnswerEffects(const AnswerEffects& effects);
  void OnWebResult(const ServiceRequest& request, int code);
  void OpenAccountMenu(CControl* button);
  void LogOut();

  // ServiceWindows.cpp
  void CheckForUpdate();
  void OnRuntimeOfferTimer();

  MainPipeline m_pipeline;
  std::array<WorkListControls, kFamilyCount> m_lists;
  CIni m_ini;
  AccountState m_account;
  RemoteConfig m_config;
  std::string m_clientId;
  UtilsCurl::CHttpClient m_httpClient;
  ServiceContext m_service;
  UINT m_accountRefreshPeriodMs;
  CTrayIcon m_tray;
  bool m_modernDialogs = false;
  bool m_runtimeInstalled = false;
  bool m_exited = false;
  bool m_libreOfficeToldMissing = false;
  // Worker threads still running; the object outlives its window until they have left.
  std::atomic<int> m_liveWorkers{0};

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

  ReplyDispatcher<CControl, ServiceRequest> m_replies{m_pipeline, *this};
  CJobWatch m_jobWatch;
};

// Written once by the main window's initialisation; read by worker threads and other windows.
extern std::atomic<HWND> g_hMainWnd;
extern std::atomic<CMorvaneWnd*> g_pMainWnd;
