#include "converter/instance/Channel.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "channel/VarlinkClient.h"

namespace {

constexpr DWORD kConnectRetryMs = 100;
constexpr DWORD kSendRetryMs = 2;

// The channel calls back without a context, so what it delivers waits here.
struct Inbox {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::string> texts;
  bool closed = false;
};
Inbox g_inbox;
std::mutex g_sendLock;  // one sender at a time: the mailbox's test-then-write is not atomic

void __cdecl Deliver(const char* text, int length) {
  std::lock_guard<std::mutex> lock(g_inbox.lock);
  // The close notice comes with length 0; an ordinary "close" would have length 5.
  if (length == 0 && std::strcmp(text, "close") == 0) {
    g_inbox.closed = true;
  } else if (length > 0) {
    g_inbox.texts.emplace_back(text, static_cast<size_t>(length));
  }
  g_inbox.changed.notify_all();
}

DWORD WINAPI ReceiveLoop(void*) {
  Icp_MultRecvClient();
  return 0;
}

}  // namespace

bool ConnectChannel(int slot, unsigned long patienceMs) {
  const ULONGLONG deadline = GetTickCount64() + patienceMs;
  for (;;) {
    Icp_InitClient(Deliver);
    Icp_ConnectClient(slot);
    if (Icp_OffsetClient(0)) break;
    Icp_ReleaseClient();
    if (GetTickCount64() >= deadline) return false;
    Sleep(kConnectRetryMs);
  }
  // The loop lives as long as the process; it returns when the channel is released.
  if (HANDLE thread = CreateThread(nullptr, 0, ReceiveLoop, nullptr, 0, nullptr))
    CloseHandle(thread);
  return true;
}

bool SendText(const std::string& text, unsigned long patienceMs) {
  if (text.empty() || text.size() > 1023) return false;
  std::lock_guard<std::mutex> lock(g_sendLock);
  const ULONGLONG deadline = GetTickCount64() + patienceMs;
  while (!Icp_SendClient(text.c_str())) {
    if (ChannelClosed() || GetTickCount64() >= deadline) return false;
    Sleep(kSendRetryMs);
  }
  return true;
}

std::optional<std::string> NextText(unsigned long waitMs) {
  std::unique_lock<std::mutex> lock(g_inbox.lock);
  g_inbox.changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                           [] { return g_inbox.closed || !g_inbox.texts.empty(); });
  if (g_inbox.closed || g_inbox.texts.empty()) return std::nullopt;
  std::string text = std::move(g_inbox.texts.front());
  g_inbox.texts.pop_front();
  return text;
}

bool ChannelClosed() {
  std::lock_guard<std::mutex> lock(g_inbox.lock);
  return g_inbox.closed;
}

void MarkChannelClosed() {
  std::lock_guard<std::mutex> lock(g_inbox.lock);
  g_inbox.closed = true;
  g_inbox.changed.notify_all();
}

void DisconnectChannel() { Icp_ReleaseClient(); }
