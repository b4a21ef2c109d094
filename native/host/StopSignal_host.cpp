// The stop signal on the build machine, for the native build of the portable code.
#include "platform/StopSignal.h"

#include <condition_variable>
#include <mutex>

struct StopSignal::Impl {
  std::mutex lock;
  std::condition_variable given;
  bool set = false;
};

StopSignal::StopSignal() : m_impl(new Impl) {}

StopSignal::~StopSignal() = default;

void StopSignal::Give() {
  {
    std::lock_guard<std::mutex> hold(m_impl->lock);
    m_impl->set = true;
  }
  m_impl->given.notify_all();
}

bool StopSignal::WaitFor(std::chrono::milliseconds ms) {
  std::unique_lock<std::mutex> hold(m_impl->lock);
  return m_impl->given.wait_for(hold, ms, [this] { return m_impl->set; });
}
