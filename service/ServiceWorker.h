// The request worker: takes the queued service requests one at a time, sends each, has its
// answer read and tells the requesting window. The main window owns what it works with.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "service/AccountState.h"
#include "service/HttpClient.h"
#include "ServiceConfig.h"
#include "service/ServiceRequest.h"

struct ServiceContext {
  ServiceRequestQueue& queue;
  const std::atomic<bool>& running;  // the worker returns once this is cleared
  const UtilsCurl::CHttpClient& client;
  std::string interfaceUrl = g_strInterfaceUrl;
  // UI thread: applies an answer's effects to the main window's state and title bar. Called only
  // for answers that change something, before the requesting window hears the outcome; may be
  // empty where nothing needs applying.
  std::function<void(const AnswerEffects&)> applyAnswer = nullptr;
  // Runs a task on the UI thread, after what was handed over before (the main window's posted
  // tasks): the only way the worker reaches the windows. Without it no window hears anything.
  std::function<void(std::function<void()>)> runOnUiThread = nullptr;
};

// Processes the first queued request, if any: false when the queue was empty. The queue's lock
// is held only to take the request out. The answer's effects and the outcome are handed to the
// UI thread in that order; the task that tells the outcome owns the request from then on and
// deletes it, after telling a window that still exists, or unrun, should the UI thread's window
// go first.
bool ServiceWorkerPass(ServiceContext& context);

// The worker thread's loop: a pass every 10 ms while the running flag is set. Requests still
// queued when it ends are not sent.
void ServiceWorker(ServiceContext& context);
