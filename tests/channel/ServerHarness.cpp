/*
 * Sets up a server whose callback records each delivery in a shared inbox and wakes any waiter.
 * StartLoop runs the receive loop on its own thread, and the destructor releases the server before
 * joining that thread. WaitFor waits until enough deliveries have arrived.
 */
#include "tests/channel/ServerHarness.h"

#include <chrono>

ServerHarness::ServerHarness(int slots) {
  const std::shared_ptr<Inbox> inbox = m_inbox;
  // The lambda captures its own share of the inbox rather than this, so recording a delivery never
  // goes through the harness object.
  m_callback = [inbox](int slot, const char* text, int length) {
    std::lock_guard<std::mutex> lock(inbox->lock);
    inbox->deliveries.push_back({slot, text, length});
    inbox->arrived.notify_all();
  };
  Icp_InitServer(m_callback);
  m_created = Icp_CreateServer(slots);
}

ServerHarness::~ServerHarness() {
  // Releasing the server first lets the receive loop return; joining it first could wait forever.
  Icp_ReleaseServer();
  JoinLoop();
}

void ServerHarness::StartLoop() {
  m_loop = std::thread([] { Icp_MultRecvServer(); });
}

void ServerHarness::JoinLoop() {
  if (m_loop.joinable()) m_loop.join();
}

bool ServerHarness::WaitFor(std::size_t count, DWORD milliseconds) {
  std::unique_lock<std::mutex> lock(m_inbox->lock);
  // The predicate guards against spurious wakeups and returns at once when enough deliveries are
  // already there.
  return m_inbox->arrived.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [&] { return m_inbox->deliveries.size() >= count; });
}

std::vector<Delivery> ServerHarness::Deliveries() {
  std::lock_guard<std::mutex> lock(m_inbox->lock);
  return m_inbox->deliveries;
}

double CpuMillisecondsWhileSleeping(DWORD milliseconds) {
  const auto used = [] {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
      return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // Sums the process's kernel and user time, counted in 100 ns units, so dividing by 10000 gives
    // milliseconds. The measure is process-wide and includes the receive loop's thread.
    return (ticks(kernel) + ticks(user)) / 10000.0;
  };
  const double before = used();
  Sleep(milliseconds);
  return used() - before;
}
