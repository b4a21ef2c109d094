/*
 * Backs StopSignal with a manual-reset event created unsignalled: once Give sets it, it stays set,
 * so every running or later WaitFor returns at once.
 */
#include "platform/StopSignal.h"

#include <windows.h>

// A manual-reset event: its timed wait keeps time as Sleep does.
struct StopSignal::Impl {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

StopSignal::StopSignal() : m_impl(new Impl) {}

StopSignal::~StopSignal() {
  if (m_impl->event) CloseHandle(m_impl->event);
}

void StopSignal::Give() {
  if (m_impl->event) SetEvent(m_impl->event);
}

bool StopSignal::WaitFor(std::chrono::milliseconds ms) {
  // Without an event, a wait is a plain sleep that never reports the signal.
  if (!m_impl->event) {
    Sleep(static_cast<DWORD>(ms.count()));
    return false;
  }
  return WaitForSingleObject(m_impl->event, static_cast<DWORD>(ms.count())) == WAIT_OBJECT_0;
}
