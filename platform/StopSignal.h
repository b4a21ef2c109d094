// A signal that, once given, ends every wait on it: the pauses of worker threads that must end at
// once when the program stops. A pause that is not ended lasts as long as a plain sleep of the
// same length, so polling periods keep their length.
#pragma once

#include <chrono>
#include <memory>

class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  void Give();
  // Waits up to `ms`; true when the signal was given (before or during the wait).
  bool WaitFor(std::chrono::milliseconds ms);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
