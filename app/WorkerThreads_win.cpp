// The six worker threads and the channel they serve. The threads are detached and poll; each
// pass runs only while the running flag is set, and the window object outlives its window until
// every thread has left (see OnFinalMessage).
#include "MorvaneWnd.h"

#include <chrono>

#include "ConverterStart.h"
#include "Protocol.h"
#include "Reply.h"
#include "VarlinkServer.h"

namespace {

constexpr DWORD kMergePauseMs = 50;
constexpr DWORD kResponsePauseMs = 10;
constexpr DWORD kLauncherPauseMs = 120;
constexpr DWORD kPasswordPauseMs = 10;

// Counts a worker thread in the window's live workers for as long as it runs.
class LiveWorker {
 public:
  explicit LiveWorker(std::atomic<int>& count) : m_count(count) {}
  ~LiveWorker() { --m_count; }
  LiveWorker(const LiveWorker&) = delete;
  LiveWorker& operator=(const LiveWorker&) = delete;

 private:
  std::atomic<int>& m_count;
};

bool IsResultBody(const std::string& body) {
  const std::optional<ReplyKey> key = ClassifyReplyKey(body.substr(0, body.find('|')));
  return key && key->kind == ReplyKind::Result;
}

// Called on the channel receiver's thread with what a converter instance sent: its body joins the
// received queue behind the slot number; texts without a body are dropped.
void ReceiveFromConverter(int slot, const char* text, int length) {
  CMorvaneWnd* wnd = g_pMainWnd.load();
  if (!wnd || !text || length < 0) return;
  const std::optional<std::string> body = ExtractBody(std::string(text, static_cast<size_t>(length)));
  if (!body) return;
  if (IsResultBody(*body)) wnd->JobResultArrived(slot);
  wnd->Pipeline().ReceiveQueue.Push(FormatQueuedReply(slot, *body));
}

}  // namespace

// The thread functions reach the window through their argument; each counts itself live.
struct CMorvaneWnd::Workers {
  // Passes begin at most once per period: the pause is what the pass left of it, so that a pass
  // with work in it (the launcher's start of an instance takes tens of milliseconds) does not
  // stretch the period for the commands behind it.
  template <void (CMorvaneWnd::*Pass)(), DWORD PeriodMs>
  static DWORD WINAPI Poll(LPVOID argument) {
    CMorvaneWnd& wnd = *static_cast<CMorvaneWnd*>(argument);
    LiveWorker live(wnd.m_liveWorkers);
    using Clock = std::chrono::steady_clock;
    while (wnd.m_pipeline.running) {
      const Clock::time_point began = Clock::now();
      (wnd.*Pass)();
      // Whole milliseconds, rounded down: a period never comes out shorter than its length.
      const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count();
      Sleep(spent < static_cast<long long>(PeriodMs) ? static_cast<DWORD>(PeriodMs - spent) : 0);
    }
    return 0;
  }

  static DWORD WINAPI Receive(LPVOID argument) {
    LiveWorker live(static_cast<CMorvaneWnd*>(argument)->m_liveWorkers);
    Icp_MultRecvServer();  // until the channel is released
    return 0;
  }

  static DWORD WINAPI Request(LPVOID argument) {
    CMorvaneWnd& wnd = *static_cast<CMorvaneWnd*>(argument);
    LiveWorker live(wnd.m_liveWorkers);
    ServiceWorker(wnd.m_service);
    return 0;
  }
};

void CMorvaneWnd::StartChannelServer() {
  Icp_InitServer(IcpServerCallback(ReceiveFromConverter));
  Icp_CreateServer(kChannelSlotCount);
  m_pipeline.FillFreeSlots();
}

void CMorvaneWnd::StartWorkerThreads() {
  const LPTHREAD_START_ROUTINE threads[] = {
      &Workers::Poll<&CMorvaneWnd::MergePass, kMergePauseMs>,
      &Workers::Poll<&CMorvaneWnd::ResponsePass, kResponsePauseMs>,
      &Workers::Receive,
      &Workers::Poll<&CMorvaneWnd::LauncherPass, kLauncherPauseMs>,
      &Workers::Poll<&CMorvaneWnd::PasswordPass, kPasswordPauseMs>,
      &Workers::Request,
  };
  for (LPTHREAD_START_ROUTINE thread : threads) {
    ++m_liveWorkers;
    // A thread that cannot be started is simply missing.
    const HANDLE handle = CreateThread(nullptr, 0, thread, this, 0, nullptr);
    if (handle) CloseHandle(handle);
    else --m_liveWorkers;
  }
}

void CMorvaneWnd::StartPageServer(int slot) { StartConverter(FormatPageServiceArguments(slot)); }
