#include "converter/pdf/Gdiplus_win.h"

#include <mutex>

void StartGdiplus() {
  static std::once_flag started;
  std::call_once(started, [] {
    // Runs for the life of the process; the system ends it with the process.
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
  });
}
