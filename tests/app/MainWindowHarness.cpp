#include "tests/app/MainWindowHarness.h"

#include <fstream>
#include <sstream>

#include "pipeline/Catalogue.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "toolkit/controls/Option.h"
#include "toolkit/windows/PaintManager.h"
#include "service/RuntimeCheck.h"
#include "toolkit/windows/SkinWindow.h"
#include "toolkit/drawing/Skin_win.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

// The version subkey under the policy key whose presence makes the runtime count as installed.
constexpr const char* kRuntimeVersionKey = "v4.0.30319";

bool RuntimeKeyExists() { return RuntimeInstalled(); }

std::string VersionKeyPath() { return std::string(kRuntimePolicyKey) + "\\" + kRuntimeVersionKey; }

// Removes every key that makes the runtime count as installed.
void DeleteRuntimeKeys() {
  HKEY policy = nullptr;
  // When the policy key cannot be opened, nothing is removed.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRuntimePolicyKey, 0, KEY_ALL_ACCESS, &policy) != ERROR_SUCCESS) return;
  // Names are gathered before any deletion, because deleting while enumerating would shift the
  // indices. The index is the count found so far, and `length` is reset each round because the
  // call overwrites it.
  std::vector<std::string> names;
  char name[260];
  for (DWORD length = sizeof name; RegEnumKeyExA(policy, static_cast<DWORD>(names.size()), name, &length, nullptr,
                                                 nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       length = sizeof name)
    names.emplace_back(name, length);
  for (const std::string& found : names)
    if (IsRuntimePolicyName(found)) RegDeleteKeyA(policy, found.c_str());
  RegCloseKey(policy);
}

// Always returns TRUE, so every window of the thread is visited.
BOOL CALLBACK CollectToast(HWND wnd, LPARAM found) {
  char name[64] = {};
  GetClassNameA(wnd, name, sizeof name);
  if (std::string(name) == "UIToastWnd" && IsWindow(wnd)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(wnd);
  return TRUE;
}

std::vector<HWND> Toasts(DWORD thread) {
  std::vector<HWND> found;
  EnumThreadWindows(thread, CollectToast, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

// With `present`, `m_created` is set only when the key is new, so the destructor never deletes a
// key that was already there; `m_ok` tells whether the runtime now counts as installed. Without
// it, nothing is deleted here, and `m_ok` holds only when the runtime was already absent.
RuntimeKey::RuntimeKey(bool present) {
  if (present) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, VersionKeyPath().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) == ERROR_SUCCESS) {
      m_created = disposition == REG_CREATED_NEW_KEY;
      RegCloseKey(key);
    }
    m_ok = RuntimeKeyExists();
  } else {
    m_ok = !RuntimeKeyExists();
    m_absent = m_ok;
  }
}

RuntimeKey::~RuntimeKey() {
  if (m_created) RegDeleteKeyA(HKEY_LOCAL_MACHINE, VersionKeyPath().c_str());
  // A runtime an installer stand-in registered meanwhile goes again.
  if (m_absent) DeleteRuntimeKeys();
}

// The old record is deleted so that Starts lists only the starts made under this guard.
ConverterRecord::ConverterRecord(const TempFolder& folder) : m_path(folder / "converter-starts.txt") {
  DeleteFileA(m_path.c_str());
  SetEnvironmentVariableA("LUMVEX_STANDIN_LOG", m_path.c_str());
}

ConverterRecord::~ConverterRecord() { SetEnvironmentVariableA("LUMVEX_STANDIN_LOG", nullptr); }

// One entry per line, with a trailing CR removed so CRLF text reads the same; empty lines are
// kept.
std::vector<std::string> ConverterRecord::Starts() const {
  std::vector<std::string> lines;
  std::istringstream text(ReadFileBytes(m_path));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Each rule becomes one line ending in "\n".
ConverterScript::ConverterScript(const TempFolder& folder, const std::vector<std::string>& rules) {
  const std::string path = folder / "converter-script.txt";
  std::string text;
  for (const std::string& rule : rules) text += rule + "\n";
  WriteFileBytes(path, text);
  SetEnvironmentVariableA("LUMVEX_STANDIN_SCRIPT", path.c_str());
}

ConverterScript::~ConverterScript() { SetEnvironmentVariableA("LUMVEX_STANDIN_SCRIPT", nullptr); }

// The scope takes the profile's path, so it relies on `m_profile` being constructed before
// `m_scope`.
MainWindowTest::MainWindowTest() : m_scope(m_profile.path()) {
  skin::SetInstance(GetModuleHandleA(nullptr));
  skin::LoadArchiveResource(GetModuleHandleA(nullptr), 102);
}

MainWindowTest::~MainWindowTest() {
  CloseToasts();
  if (IsOpen()) CloseNow();
}

bool MainWindowTest::Make(DWORD style) {
  m_wnd = new CMorvaneWnd();
  m_hwnd = m_wnd->Create(nullptr, "MORVANE", style, WS_EX_WINDOWEDGE);
  return m_hwnd != nullptr;
}

bool MainWindowTest::OpenShown() { return Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE); }

// Returns false when startup does not finish while pumping. `m_runtimeOfferArmed` records whether
// the offer timer was running when it was stopped.
bool MainWindowTest::Open() {
  if (!Make(WS_OVERLAPPEDWINDOW)) return false;
  if (!PumpUntil([&] { return CMorvaneWndTestApi::StartUpFinished(*m_wnd); })) return false;
  m_runtimeOfferArmed = CMorvaneWndTestApi::StopRuntimeOfferTimer(*m_wnd);
  return true;
}

void MainWindowTest::CloseNow() {
  SendMessageA(m_hwnd, WM_CLOSE, CMorvaneWnd::kCloseWithoutAsking, 0);
  // The exit sequence posts the quit message; it must not end a later test's message loop.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  m_wnd = nullptr;
}

void MainWindowTest::NotifyFrom(CControl* sender, const std::string& type, WPARAM wParam) {
  ASSERT_NE(sender, nullptr);
  CMorvaneWndTestApi::Manager(*m_wnd).SendNotify(sender, type, wParam);
}

CList& MainWindowTest::List(int family) {
  return *dynamic_cast<CList*>(Find(FamilyInfoOf(static_cast<ConversionFamily>(family)).listControl));
}

// A family is idle once its busy flag is cleared and its start button is visible again.
bool MainWindowTest::Idle(int family) {
  return !pipeline().families[family].BusyFlag &&
         Find(FamilyInfoOf(static_cast<ConversionFamily>(family)).startButton)->IsVisible();
}

void MainWindowTest::ClickStart(int family) { Click(FamilyInfoOf(static_cast<ConversionFamily>(family)).startButton); }

void MainWindowTest::Select(const std::string& option) {
  auto* control = dynamic_cast<COption*>(Find(option));
  ASSERT_NE(control, nullptr) << option;
  control->Selected(true);
}

std::vector<std::string> ToastTexts(DWORD thread) {
  std::vector<std::string> texts;
  for (HWND toast : Toasts(thread)) {
    auto* window = static_cast<CSkinWindow*>(reinterpret_cast<CWindowWnd*>(GetWindowLongPtrA(toast, GWLP_USERDATA)));
    CControl* content = window ? window->GetPaintManager().FindControl("content") : nullptr;
    if (content) texts.push_back(content->GetText());
  }
  return texts;
}

// The short pump lets the messages of the destroyed toasts be processed.
void CloseToasts() {
  for (HWND toast : Toasts(GetCurrentThreadId())) DestroyWindow(toast);
  PumpFor(50);
}

namespace {

// The password dialog's own system edit, which a click into its box makes.
BOOL CALLBACK FindEditWindow(HWND child, LPARAM found) {
  char name[16] = {};
  GetClassNameA(child, name, sizeof name);
  // Returning FALSE stops the enumeration at the first Edit child.
  if (lstrcmpiA(name, "Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

}  // namespace

// The click makes the edit exist before it is searched for; the text is then set directly, and
// pumping continues until the dialog's control reports the same text.
void TypePassword(HWND dialog, const std::string& password) {
  ClickControl(dialog, "edt_password");
  HWND edit = nullptr;
  EnumChildWindows(dialog, FindEditWindow, reinterpret_cast<LPARAM>(&edit));
  ASSERT_NE(edit, nullptr);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(password.c_str()));
  const CControl* box = ControlOf(dialog, "edt_password");
  ASSERT_TRUE(box && PumpUntil([&] { return box->GetText() == password; }));
}
