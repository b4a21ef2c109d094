// The pipeline's lock on the build machine: a plain mutex in place of the Windows critical
// section, for the native build of the portable code and its tests.
#include "platform/CriticalSection.h"

#include <mutex>

struct CriticalSection::Impl {
  std::mutex mutex;
};

CriticalSection::CriticalSection() : m_impl(new Impl) {}

CriticalSection::~CriticalSection() = default;

void CriticalSection::lock() { m_impl->mutex.lock(); }

void CriticalSection::unlock() { m_impl->mutex.unlock(); }
