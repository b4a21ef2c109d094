/*
 * Counts live workers under one mutex and notifies one condition variable whenever that count, the
 * running flag or an awaited state changes. Pauses wait on the stop signal instead of the
 * condition variable, so Stop both gives the signal and notifies.
 */
#include "platform/WorkerThreads.h"

#include <system_error>
#include <utility>

WorkerThreads::~WorkerThreads() {
  // Decided once for all threads: they are joined only when every one has passed Left; otherwise
  // each joinable thread is detached, so destruction never blocks.
  const bool allLeft = Live() == 0;
  for (std::thread& thread : m_threads) {
    if (!thread.joinable()) continue;
    if (allLeft) thread.join();
    else thread.detach();
  }
}

void WorkerThreads::Start(std::function<void()> body) {
  std::lock_guard<std::mutex> hold(m_lock);
  // Counted under the same lock that Left takes, before the thread exists, so its decrement cannot
  // come first; a failed creation undoes it.
  ++m_live;
  try {
    m_threads.emplace_back([this, body = std::move(body)] {
      body();
      Left();
    });
  } catch (const std::system_error&) {
    --m_live;
  }
}

void WorkerThreads::StartLoop(std::function<void()> pass, Milliseconds period) {
  Start([this, pass = std::move(pass), period] {
    using Clock = std::chrono::steady_clock;
    while (m_running) {
      const Clock::time_point began = Clock::now();
      pass();
      const auto spent = std::chrono::duration_cast<Milliseconds>(Clock::now() - began);
      // Example: a period of 1000 ms and a pass of 300 ms give a 700 ms pause; a pass of 1000 ms
      // or more starts the next one at once.
      if (spent < period) Pause(period - spent);
    }
  });
}

void WorkerThreads::Stop() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_running = false;
  }
  m_stopped.Give();
  m_changed.notify_all();
}

bool WorkerThreads::Pause(Milliseconds ms) {
  if (!m_running) return false;
  return !m_stopped.WaitFor(ms) && m_running;
}

bool WorkerThreads::Await(const std::function<bool()>& done) {
  std::unique_lock<std::mutex> hold(m_lock);
  m_changed.wait(hold, [&] { return !m_running || done(); });
  return done();
}

void WorkerThreads::Wake() {
  { std::lock_guard<std::mutex> hold(m_lock); }
  m_changed.notify_all();
}

bool WorkerThreads::WaitFor(Milliseconds bound) {
  std::unique_lock<std::mutex> hold(m_lock);
  return m_changed.wait_for(hold, bound, [this] { return m_live == 0; });
}

int WorkerThreads::Live() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_live;
}

void WorkerThreads::Left() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    --m_live;
  }
  m_changed.notify_all();
}
