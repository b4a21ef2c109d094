/*
 * Builds the main window and routes everything that reaches it. The constructor connects the
 * web-service helper to the request queue, the engine's running flag and the HTTP client.
 * HandleCustomMessage sends window messages to the account, exit, work-list and page-range code,
 * and passes on anything it does not handle. Notify sorts toolkit notifications by type and
 * matches clicks against a table of control names. The shown work list is read from the selected
 * work-area option. OnFinalMessage clears the globals and deletes the window only when no worker
 * was still busy at the exit.
 */
#include "app/MorvaneWnd.h"

#include <shellapi.h>

#include "app/PageRanges.h"
#include "service/AccountRefresh.h"
#include "toolkit/controls/AnimationTabLayout.h"
#include "pipeline/Catalogue.h"
#include "toolkit/controls/Control.h"
#include "service/ui/CstmrSerWnd.h"
#include "dialogs/DialogHelpers.h"
#include "storage/ui/HistoryWnd.h"
#include "toolkit/controls/List.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "service/ui/LoginWnd.h"
#include "toolkit/controls/Option.h"
#include "platform/WindowMessages.h"
#include "toolkit/controls/TabLayout.h"

// Both globals are cleared in OnFinalMessage, and only while they still hold this window.
std::atomic<HWND> g_hMainWnd{nullptr};
std::atomic<CMorvaneWnd*> g_pMainWnd{nullptr};

namespace {

// The work-list controls whose click names the operation; the row buttons find their row
// through the sender.
enum class ClickAction {
  Close, Minimise, Maximise, Restore, AddFiles, AddFolder, RemoveAll, RemoveRow, MoveUp, MoveDown,
  OpenFile, OpenFolder, History, MainMenu, FolderButton0, FolderButton1, FolderButton2,
  Login, AccountMenu, CustomerService, Start0, Start1, Start2, PageRange,
};

struct ClickRoute {
  const char* name;
  ClickAction action;
};

// The table is searched in order by control name and the first match wins. A name that is not
// listed does nothing.
const ClickRoute kClickRoutes[] = {
    {"closebtn", ClickAction::Close},          {"minbtn", ClickAction::Minimise},
    {"maxbtn", ClickAction::Maximise},         {"restorebtn", ClickAction::Restore},
    {"btn_addpdffile", ClickAction::AddFiles}, {"btn_addpdfpath", ClickAction::AddFolder},
    {"btn_removeall", ClickAction::RemoveAll}, {"btn_movefile", ClickAction::RemoveRow},
    {"upmove", ClickAction::MoveUp},           {"downmove", ClickAction::MoveDown},
    {"btn_openfile", ClickAction::OpenFile},   {"btn_openpath", ClickAction::OpenFolder},
    {"btn_history", ClickAction::History},     {"btnMainMenu", ClickAction::MainMenu},
    {"pdf_btn_selPath", ClickAction::FolderButton0}, {"topdf_btn_selPath", ClickAction::FolderButton1},
    {"other_btn_selPath", ClickAction::FolderButton2}, {"UserLogin", ClickAction::Login},
    {"UserAccount", ClickAction::AccountMenu},      {"btnQQline", ClickAction::CustomerService},
    {"btn_conver_pdf2other", ClickAction::Start0},  {"btn_conver_other2pdf", ClickAction::Start1},
    {"btn_conver_operpdf", ClickAction::Start2},    {"btn_pagerange", ClickAction::PageRange},
};

// The output-folder choice boxes, by work area.
const char* const kFolderChoiceBoxes[] = {"pdf_comboSavePath", "topdf_comboSavePath", "other_comboSavePath"};

}  // namespace

CMorvaneWnd::CMorvaneWnd()
    : CWindowWndEx("morvane.xml"),
      m_service{m_requests, m_engine.Running(), m_httpClient},
      m_accountRefreshPeriodMs(kAccountRefreshPeriodMs) {
  // The service calls applyAnswer with each answer's effects, which updates the records and the
  // title bar. runOnUiThread posts its task through the paint manager, so the task runs on the UI
  // thread.
  m_service.applyAnswer = [this](const AnswerEffects& effects) { OnAnswerEffects(effects); };
  m_service.runOnUiThread = [this](std::function<void()> task) { m_pm.PostTask(std::move(task)); };
  // The exit need not wait for an exchange with the web service to time out.
  m_httpClient.m_pKeepPosting = &m_engine.Running();
}

CMorvaneWnd::~CMorvaneWnd() = default;

LRESULT CMorvaneWnd::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  // Every case starts out as handled. A case that sets this back to false passes the message on to
  // the default handling.
  handled = true;
  switch (msg) {
    case WM_CLOSE:
      OnCloseRequest(wParam);
      return 0;
    case WM_DESTROY:
      ExitSequence();
      handled = false;  // the toolkit sees its window go as well
      return 0;
    case WM_TIMER:
      // A timer this window did not set is not handled, so the default handling still sees it.
      if (wParam == kAccountRefreshTimer) RefreshAccount();
      else if (wParam == kRuntimeOfferTimer) OnRuntimeOfferTimer();
      else if (wParam == kFinishStartUpTimer) FinishStartUp();
      else handled = false;
      return 0;
    case WM_DROPFILES:
      // Dropped files go to whichever work list is shown when the drop arrives.
      m_workLists.OnDropFiles(Shown(), reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_PAGERANGE:
      // A zero wParam is ignored. A family outside 0 to kFamilyCount-1 still reaches
      // ApplyPageRange, but with a null list.
      if (wParam) {
        const auto& record = *reinterpret_cast<const PageRangeRecord*>(wParam);
        const bool known = record.family >= 0 && record.family < kFamilyCount;
        ApplyPageRange(known ? m_lists[record.family].list : nullptr, record);
      }
      return 0;
    case WM_SHOWTOAST:
      ShowToastText(reinterpret_cast<const char*>(lParam));
      return 0;
    case WM_STARTPAGESERVER:
      m_engine.StartPageService();
      return 0;
    case WM_WEBRESULT:
      // wParam carries the finished request and lParam its result code. The request is only read
      // here.
      OnWebResult(*reinterpret_cast<const ServiceRequest*>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_CHECKUPDATE:
      CheckForUpdate();
      return 0;
    case WM_WEBREQUEST:
      // The request belongs to the queue from here on, then to the request worker.
      if (wParam) m_requests.Push(std::unique_ptr<ServiceRequest>(reinterpret_cast<ServiceRequest*>(wParam)));
      return 0;
    default:
      break;
  }
  // The tray's callback message is not a constant, so it is checked after the switch.
  if (msg == m_tray.CallbackMessage()) {
    OnTrayIcon(lParam);
    return 0;
  }
  handled = false;
  return 0;
}

void CMorvaneWnd::Notify(UiNotification& msg) {
  // A notification without a sender gets an empty name, which matches no click route and no tab or
  // folder box.
  const std::string name = msg.sender ? msg.sender->GetName() : std::string();
  if (msg.type == "click") OnClick(msg.sender, name);
  else if (msg.type == "selectchanged") OnSelectChanged(name);
  else if (msg.type == "itemselect") OnItemSelect(name, static_cast<int>(msg.wParam));
  else if (msg.type == "animtabselect" && m_tabSwitch && msg.sender == m_tabSwitch)
    LoadOutputFolder(static_cast<int>(msg.wParam));
  else if (msg.type == "menu_show") ShowFromTray();
  else if (msg.type == "menu_exit") ExitSequence();
  else if (msg.type == "menu_web") OpenWebsite();
  else if (msg.type == "menu_about") ShowAbout(m_hWnd);
  else if (msg.type == "btn_quit") LogOut();
}

void CMorvaneWnd::OnClick(CControl* sender, const std::string& name) {
  for (const ClickRoute& route : kClickRoutes) {
    if (name != route.name) continue;
    switch (route.action) {
      // Sending 1 as wParam makes OnCloseRequest ask before exiting. The message is posted, so the
      // question comes after this notification has been handled.
      case ClickAction::Close: PostMessage(WM_CLOSE, 1, 0); break;
      case ClickAction::Minimise: SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
      case ClickAction::Maximise: SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0); break;
      case ClickAction::Restore: SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0); break;
      case ClickAction::AddFiles: m_workLists.AddFiles(Shown()); break;
      case ClickAction::AddFolder: m_workLists.AddFolder(Shown()); break;
      case ClickAction::RemoveAll: m_workLists.RemoveAllRows(Shown()); break;
      // The row buttons pass their sender, which is how the work lists find the row that was
      // clicked.
      case ClickAction::RemoveRow: m_workLists.RemoveRow(m_hWnd, sender); break;
      case ClickAction::MoveUp: m_workLists.ExchangeRows(sender, true); break;
      case ClickAction::MoveDown: m_workLists.ExchangeRows(sender, false); break;
      case ClickAction::OpenFile: WorkLists::OpenResult(sender, false); break;
      case ClickAction::OpenFolder: WorkLists::OpenResult(sender, true); break;
      case ClickAction::History: ShowHistoryWindow(m_hWnd, CurrentList()); break;
      case ClickAction::MainMenu: OpenMainMenu(sender); break;
      case ClickAction::FolderButton0: ChooseOutputFolder(0); break;
      case ClickAction::FolderButton1: ChooseOutputFolder(1); break;
      case ClickAction::FolderButton2: ChooseOutputFolder(2); break;
      case ClickAction::Login: ShowLoginWindow(m_hWnd); break;
      case ClickAction::AccountMenu: OpenAccountMenu(sender); break;
      case ClickAction::CustomerService: OpenCustomerService(m_hWnd, m_config.m_strServiceUrl); break;
      case ClickAction::Start0: StartConversion(0); break;
      case ClickAction::Start1: StartConversion(1); break;
      case ClickAction::Start2: StartConversion(2); break;
      case ClickAction::PageRange: {
        const int list = CurrentList();
        // The page-range dialog works on the list that is shown when the button is clicked.
        OpenPageRangeDialog(m_hWnd, m_lists[list].list, list, sender);
        break;
      }
    }
    // Only the first matching route runs.
    return;
  }
}

void CMorvaneWnd::OnSelectChanged(const std::string& name) {
  for (int page = 0; page < kFamilyCount; ++page) {
    // The tab options are checked first. Any other selection change is treated as a choice of
    // format group.
    if (m_tabOptions[page] && name == m_tabOptions[page]->GetName()) return ShowFunctionTab(page);
  }
  ChooseFormatGroup(name);
}

void CMorvaneWnd::OnItemSelect(const std::string& name, int item) {
  for (int area = 0; area < kFamilyCount; ++area) {
    // Only the three output-folder boxes act on an item selection; the box's position gives the
    // work area, for example topdf_comboSavePath gives area 1.
    if (name == kFolderChoiceBoxes[area]) return OnOutputFolderChoice(area, item);
  }
}

bool CMorvaneWnd::IsSelected(const char* optionName) const {
  // Answers false when no control has that name or the control is not an option.
  const auto* option = dynamic_cast<const COption*>(m_pm.FindControl(optionName));
  return option && option->IsSelected();
}

int CMorvaneWnd::CurrentList() const {
  for (int list = 0; list < kFamilyCount; ++list) {
    // The first work-area option that is selected wins. With the option of list 2 selected and no
    // other, the answer is 2.
    if (IsSelected(FamilyInfoOf(static_cast<ConversionFamily>(list)).workAreaOption)) return list;
  }
  // With no work-area option selected, list 0 is assumed.
  return 0;
}

ShownList CMorvaneWnd::Shown() const {
  const int list = CurrentList();
  // Only list 0 has output formats to choose from.
  const int formatIndex = list == FamilyNumber(ConversionFamily::pdfto) ? SelectedFormatIndex() : 0;
  // The operations kind is read whatever list is shown.
  return {m_hWnd, list, formatIndex, m_modernDialogs, StartKind(ConversionFamily::operto)};
}

void CMorvaneWnd::OnFinalMessage(HWND wnd) {
  CWindowWndEx::OnFinalMessage(wnd);
  CMorvaneWnd* self = this;
  // The exchange clears each global only if it still holds this window, so a newer value is left
  // in place.
  g_pMainWnd.compare_exchange_strong(self, nullptr);
  HWND handle = wnd;
  g_hMainWnd.compare_exchange_strong(handle, nullptr);
  // A worker still inside its work at the exit keeps the object: leaving it to the end of the
  // process is safe, freeing it under that worker is not.
  if (!m_workersBusyAtExit) delete this;
}
