// A group of worker threads that end together: each runs while the group's running flag is set,
// its pauses wait on the group's stop signal, so a stop ends every pause at once, and the owner
// waits for the threads a bounded time before it tears down what they use.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/StopSignal.h"

class WorkerThreads {
 public:
  using Milliseconds = std::chrono::milliseconds;

  // `running` is the flag the loops test; it may be shared with code that reads it elsewhere.
  explicit WorkerThreads(std::atomic<bool>& running) : m_running(running) {}
  // Threads that have left are joined; one still inside its work is left to the end of the
  // process, so the owner must outlive it (see WaitFor).
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  // Runs `body` on a new thread. A thread that cannot be started is simply missing.
  void Start(std::function<void()> body);
  // Runs `pass` while the flag is set, beginning a pass at most once per period: the pause is
  // what the pass left of it, so a pass with work in it does not stretch the period.
  void StartLoop(std::function<void()> pass, Milliseconds period);

  // Clears the running flag and wakes every pause and every Await.
  void Stop();
  bool Running() const { return m_running.load(); }

  // Worker side: pauses up to `ms`; returns early, false, once the group is stopped.
  bool Pause(Milliseconds ms);
  // Worker side: waits until `done()` holds (true) or the group is stopped (false). Whoever
  // makes `done()` true calls Wake.
  bool Await(const std::function<bool()>& done);
  void Wake();

  // Owner side: waits up to `bound` for every thread to leave; true when all have. The workers
  // reach a window thread only through its posted tasks, never by a sent message, so a window
  // thread may wait here without taking its messages.
  [[nodiscard]] bool WaitFor(Milliseconds bound);
  int Live() const;

 private:
  void Left();

  std::atomic<bool>& m_running;
  StopSignal m_stopped;  // ends the pauses
  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  int m_live = 0;
  std::vector<std::thread> m_threads;
};
