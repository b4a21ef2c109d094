#include "converter/instance/Bounded.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

// Deeply nested structures in a file mean deep recursion in the library.
constexpr SIZE_T kStackBytes = 64 * 1024 * 1024;
// Room for the crash handler's last words after a stack overflow.
constexpr ULONG kStackGuaranteeBytes = 64 * 1024;

DWORD WINAPI RunWork(void* parameter) {
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(parameter));
  ULONG guarantee = kStackGuaranteeBytes;
  SetThreadStackGuarantee(&guarantee);
  (*work)();
  return 0;
}

}  // namespace

bool RunWithin(std::function<void()> work, unsigned long milliseconds,
               const std::atomic<unsigned long long>* lastStep) {
  auto* owned = new std::function<void()>(std::move(work));
  HANDLE thread = CreateThread(nullptr, kStackBytes, RunWork, owned,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) {
    delete owned;
    return false;
  }
  const ULONGLONG start = GetTickCount64();
  bool finished = false;
  for (;;) {
    const ULONGLONG from = lastStep ? std::max<ULONGLONG>(start, *lastStep) : start;
    const ULONGLONG now = GetTickCount64();
    if (now >= from + milliseconds) break;
    // Looks again at least every second for a later step.
    const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(from + milliseconds - now, 1000));
    if (WaitForSingleObject(thread, wait) == WAIT_OBJECT_0) {
      finished = true;
      break;
    }
  }
  CloseHandle(thread);
  return finished;
}
