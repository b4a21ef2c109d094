// One call of the web service, from the window that asks to the reply it gets, and the queue the
// request worker takes them from. A queued request belongs to the queue, then to the worker, then
// to the task that tells its outcome on the UI thread, which deletes it after the reply message
// has returned (or unrun, should the main window go first).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/LockedQueue.h"
#include "platform/WindowMessages.h"

// The window handle type, declared as the system headers declare it, so that this record can be
// used by code that does not include them.
struct HWND__;
typedef HWND__* HWND;

// A window hands a request (wParam, a ServiceRequest* made with new) to the main window with
// WM_WEBREQUEST; the outcome reaches the request's notifyWnd on the UI thread as WM_WEBRESULT
// (wParam the request, alive during the call; lParam the result code).

enum RequestForm { kFieldForm = 0, kTextForm = 1 };

struct ServiceRequest {
  std::string type;                           // request type, also the envelope's "type"
  std::map<std::string, std::string> fields;  // the data of the field form
  std::string data;                           // the data of the text form
  HWND notifyWnd = nullptr;                   // told the outcome; null: nobody
  HWND loadingWnd = nullptr;                  // loading indicator the reply handler closes
  int form = kFieldForm;
  std::string message;                        // the service's message or an error text
  std::string result;                         // filled by the answer reader for some types
};

using ServiceRequestQueue = LockedQueue<std::unique_ptr<ServiceRequest>>;

// A text-form request: every request but the account login carries the client identifier so.
std::unique_ptr<ServiceRequest> MakeTextRequest(const std::string& type, const std::string& data,
                                                HWND notifyWnd, HWND loadingWnd = nullptr);
