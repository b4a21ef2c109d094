// A window of the toolkit for eyes: the skin's demo layout, built from the archive embedded in
// this program. scripts/screenshot starts it and photographs the screen.
//   toolkit_demo.exe [--exit-after <ms>] [--page <n>]
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "toolkit/controls/GifAnim.h"
#include "toolkit/windows/LayoutBuilder.h"
#include "toolkit/controls/List.h"
#include "toolkit/controls/Option.h"
#include "toolkit/controls/Progress.h"
#include "toolkit/windows/SkinWindow.h"
#include "toolkit/drawing/Skin_win.h"
#include "toolkit/controls/TabLayout.h"

namespace {

// Each instance deletes itself in OnFinalMessage, so it must be created with new and must not be
// touched once its window is gone.
class CDemoWindow : public CSkinWindow {
 protected:
  const char* GetWindowClassName() const override { return "UIToolkitDemoWnd"; }
  std::string GetSkinFile() const override { return "demo.xml"; }

  // Controls are told apart only by name. A notification without a sender gets an empty name,
  // which matches no branch and is ignored.
  void Notify(UiNotification& msg) override {
    const std::string name = msg.sender ? msg.sender->GetName() : "";
    if (msg.type == "click") {
      if (name == "closebtn") Close(1);
      else if (name == "minbtn") SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
      else if (name == "maxbtn") SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
      else if (name == "restorebtn") SendMessage(WM_SYSCOMMAND, SC_RESTORE);
      else if (name == "btn_ok") Advance(10);
      else if (name == "btn_cancel") Advance(-10);
      else if (name == "btn_movefile") RemoveRow(msg.sender);
    } else if (msg.type == "selectchanged") {
      // Selecting a page option switches the tab to that page through ShowPage.
      if (name == "opt_page0") ShowPage(0);
      else if (name == "opt_page1") ShowPage(1);
      else if (name == "opt_page2") ShowPage(2);
    }
  }

  // Posting the quit message on WM_DESTROY is what makes the message loop in WinMain return.
  // Leaving handled false still lets the base window process every message, this one included.
  LRESULT HandleCustomMessage(UINT msg, WPARAM, LPARAM, bool& handled) override {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    handled = false;
    return 0;
  }

  void InitWindow() override { FillList(); }

  void OnFinalMessage(HWND wnd) override {
    CSkinWindow::OnFinalMessage(wnd);
    // This is the last use of the object; no member may be read after it.
    delete this;
  }

 public:
  // Public so that WinMain can open the page given by --page. Looking the option up by the name
  // "opt_page" plus the page number keeps the radio buttons in step with the tab.
  void ShowPage(int page) {
    if (auto* tab = dynamic_cast<CTabLayout*>(m_pm.FindControl("tab_demo"))) tab->SelectItem(page);
    const std::string option = "opt_page" + std::to_string(page);
    if (auto* opt = dynamic_cast<COption*>(m_pm.FindControl(option))) opt->Selected(true, false);
    if (auto* gif = dynamic_cast<CGifAnim*>(m_pm.FindControl("gif_busy"))) gif->Play();
  }

 private:
  // Rows from their own layout, as the work lists have them.
  void FillList() {
    auto* list = dynamic_cast<CList*>(m_pm.FindControl("list_demo"));
    if (!list) return;
    // Each of the 200 rows is built separately from its own layout. If one build fails, the list
    // keeps the rows added before it.
    for (int i = 1; i <= 200; ++i) {
      std::unique_ptr<CControl> row = BuildLayout("demo_listitem.xml", &m_pm);
      if (!row) return;
      m_pm.FindSubControl(row.get(), "id")->SetText(std::to_string(i));
      m_pm.FindSubControl(row.get(), "filename")->SetText("第" + std::to_string(i) + "季度报告.pdf");
      auto* progress = dynamic_cast<CProgress*>(m_pm.FindSubControl(row.get(), "progress"));
      // The step of 7 modulo 101 spreads the values over 0 to 100: row 15 gets 105 % 101 = 4, and
      // row 200 gets 1400 % 101 = 87.
      progress->SetValue(i * 7 % 101);
      // The percentage is read back from the bar, so the text shows the value the bar actually
      // kept.
      progress->SetText(std::to_string(progress->GetValue()) + "%");
      // The list takes ownership of the row here.
      list->Add(std::move(row));
    }
  }

  // The row of a row's button is the button's grandparent: button, cell, row.
  void RemoveRow(CControl* button) {
    auto* list = dynamic_cast<CList*>(m_pm.FindControl("list_demo"));
    if (list && button->GetParent()) list->Remove(button->GetParent()->GetParent());
  }

  void Advance(int step) {
    auto* bar = dynamic_cast<CProgress*>(m_pm.FindControl("progress"));
    if (!bar) return;
    // Cancel steps down by 10 and OK steps up by 10. The label is rebuilt from GetValue, so it
    // matches whatever value the bar stored.
    bar->SetValue(bar->GetValue() + step);
    bar->SetText(std::to_string(bar->GetValue()) + "%");
  }
};

}  // namespace

// A timer procedure is a stdcall function: a plain lambda has the wrong calling convention on i686.
void CALLBACK QuitOnTimer(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int exitAfter = 0, page = 0;
  // The bound i + 1 < __argc guarantees that a value follows each flag, so a flag given last is
  // ignored. atoi turns a non-number into 0, which leaves the timer off and the first page shown.
  for (int i = 1; i + 1 < __argc; ++i) {
    if (!std::strcmp(__argv[i], "--exit-after")) exitAfter = std::atoi(__argv[i + 1]);
    if (!std::strcmp(__argv[i], "--page")) page = std::atoi(__argv[i + 1]);
  }
  skin::SetInstance(instance);
  // Without the embedded archive no layout can load, so the program exits with 1.
  if (!skin::LoadArchiveResource(instance, 102)) return 1;
  auto* wnd = new CDemoWindow;
  if (!wnd->Create(nullptr, "Toolkit demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0)) {
    // Creation failed, so no window exists to run OnFinalMessage; the object has to be freed here.
    delete wnd;
    return 1;
  }
  wnd->CenterWindow();
  // The page is chosen before the window is shown, so the first paint already has it.
  wnd->ShowPage(page);
  wnd->ShowWindow(true);
  // The timer is tied to no window, so its procedure gets no handle. Its quit message ends the
  // loop after the given number of milliseconds.
  if (exitAfter > 0) SetTimer(nullptr, 0, exitAfter, QuitOnTimer);
  return CPaintManager::MessageLoop();
}
