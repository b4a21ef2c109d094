/*
 * Provides what the service windows' tests share: an owner window that queues the requests its
 * dialogs post and runs ServiceWorker on a thread of its own, lookups of the toasts on screen, a
 * redirected user profile, and a file listing. Requests arrive as WM_WEBREQUEST, go into the
 * queue, and the worker reads them through the shared ServiceContext, whose runOnUiThread posts
 * tasks back to the owner's thread.
 */
#include "tests/service/ServiceWindowTestSupport.h"

#include "dialogs/DialogHelpers.h"
#include "platform/ProgramIdentity.h"
#include "platform/WindowMessages.h"
#include "tests/toolkit/ToolkitTestSupport.h"

CRequestOwner::CRequestOwner(const std::string& interfaceUrl)
    : m_context{m_queue, m_running, m_client, interfaceUrl} {
  m_context.runOnUiThread = [this](std::function<void()> task) { GetPaintManager().PostTask(std::move(task)); };
  m_worker = std::thread([this] {
    ServiceWorker(m_context);
    m_workerDone = true;
  });
}

CRequestOwner::~CRequestOwner() {
  m_running = false;
  // m_running is cleared first so that the worker loop can end; join follows only after the pump
  // sees it done, waiting up to 30 seconds.
  PumpUntil([this] { return m_workerDone.load(); }, 30000);
  m_worker.join();
}

LRESULT CRequestOwner::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (msg == WM_SHOWTOAST) {
    handled = true;
    if (lParam) ShowToast(GetHWND(), reinterpret_cast<const char*>(lParam));
    return 0;
  }
  if (msg != WM_WEBREQUEST) return COwnerWindow::HandleCustomMessage(msg, wParam, lParam, handled);
  handled = true;
  // wParam carries a request allocated by the sender, and ownership passes to the queue here.
  m_queue.Push(std::unique_ptr<ServiceRequest>(reinterpret_cast<ServiceRequest*>(wParam)));
  return 0;
}

std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  // Walks each top-level window of the toast class in turn and reads its content control.
  for (HWND w = FindWindowOfClass("UIToastWnd"); w; w = FindWindowExA(nullptr, w, "UIToastWnd", nullptr)) {
    if (CControl* content = ControlOf(w, "content")) texts.push_back(content->GetText());
  }
  return texts;
}

bool WaitForToast(const std::string& text, int ms) {
  return PumpUntil(
      [&] {
        for (const std::string& shown : ToastTexts())
          if (shown == text) return true;
        return false;
      },
      ms);
}

TestProfile::TestProfile() {
  char previous[MAX_PATH] = {};
  GetEnvironmentVariableA("USERPROFILE", previous, MAX_PATH);
  // The previous value is kept so that the destructor can put it back.
  m_previous = previous;
  SetEnvironmentVariableA("USERPROFILE", m_folder.path().c_str());
}

TestProfile::~TestProfile() { SetEnvironmentVariableA("USERPROFILE", m_previous.c_str()); }

std::string TestProfile::DownloadFolder() const { return m_folder / "LumvexConverter\\temp"; }

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    // Directories, including the dot entries, are skipped.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return names;
}

std::string InstallerStandInBytes(const std::string& file) { return ReadFileBytes(ExeFolder() + file); }
