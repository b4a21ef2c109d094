// Window messages of the main window that belong to the pipeline. Each is sent synchronously, so
// what its parameters point to stays valid while the main window handles it.
#pragma once

// wParam: the page-range record of the page-range dialog.
constexpr unsigned WM_PAGERANGE = 2032;
// lParam: the text of a toast to show over the main window.
constexpr unsigned WM_SHOWTOAST = 2033;
// wParam: the channel slot of the page-count service (0); starts that converter instance.
constexpr unsigned WM_STARTPAGESERVER = 2034;
// wParam: the record of the password dialog; resubmits a job with its password.
constexpr unsigned WM_RESUBMIT = 2036;
