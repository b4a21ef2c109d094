// Every window message number of the program, in one place. The numbers below 0x8000 are fixed
// values other programs and older versions rely on; the private ones sit in the application
// range. The compile-time check at the end keeps any two from being equal. (The toolkit's own
// wake-up message is registered with the system by name at run time and cannot collide.)
#pragma once

namespace window_messages {

constexpr unsigned kApplicationBase = 0x8000;  // WM_APP

}  // namespace window_messages

// Main window: a mouse event on the tray icon (lParam: the mouse message).
constexpr unsigned WM_TRAYICON = 2024;
// Main window, from the page-range dialog; wParam: its PageRangeRecord.
constexpr unsigned WM_PAGERANGE = 2032;
// Main window; lParam: the text of a toast to show over it.
constexpr unsigned WM_SHOWTOAST = 2033;
// Main window; wParam: the channel slot of the page-count service (0); starts that converter.
constexpr unsigned WM_STARTPAGESERVER = 2034;
// Main window; wParam: a ServiceRequest, which the request queue owns from then on.
constexpr unsigned WM_WEBREQUEST = 2039;
// A loading indicator: close yourself.
constexpr unsigned WM_CLOSE_LOADING = 2040;
// The requesting window, on the UI thread; wParam: its ServiceRequest (alive during the call),
// lParam: the code.
constexpr unsigned WM_WEBRESULT = 2041;
// Update window: the installer has been downloaded.
constexpr unsigned WM_UPDATE_DONE = 2045;
// Runtime window: the installation started, ended or failed.
constexpr unsigned WM_PREREQ_STATE = 2047;

// Main window, posted to itself after a configuration answer: offer an update.
constexpr unsigned WM_CHECKUPDATE = window_messages::kApplicationBase + 0x42;
// Update window, from its download thread: the percentage done.
constexpr unsigned WM_UPDATE_PROGRESS = window_messages::kApplicationBase + 0x45;
// Runtime window, from its download thread: the percentage done.
constexpr unsigned WM_PREREQ_PROGRESS = window_messages::kApplicationBase + 0x47;

namespace window_messages {

constexpr unsigned kAll[] = {WM_TRAYICON,    WM_PAGERANGE,    WM_SHOWTOAST,       WM_STARTPAGESERVER,
                             WM_WEBREQUEST,  WM_CLOSE_LOADING, WM_WEBRESULT,      WM_UPDATE_DONE,
                             WM_PREREQ_STATE, WM_CHECKUPDATE, WM_UPDATE_PROGRESS, WM_PREREQ_PROGRESS};

constexpr bool AllDistinct() {
  constexpr unsigned count = sizeof kAll / sizeof kAll[0];
  for (unsigned i = 0; i < count; ++i) {
    for (unsigned j = i + 1; j < count; ++j) {
      if (kAll[i] == kAll[j]) return false;
    }
  }
  return true;
}

static_assert(AllDistinct(), "two window messages share a number");

}  // namespace window_messages
