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
  // Applies an answer's effects to the main window's state and title bar on the UI thread and
  // returns once that is done (a sent message), so the reply that follows sees them. Called only
  // for answers that change something; may be empty where nothing needs applying.
  std::function<void(const AnswerEffects&)> applyAnswer = nullptr;
};

// Processes the first queued request, if any: false when the queue was empty. The queue's lock
// is held only to take the request out; the reply goes only to a window that still exists, and
// the request is deleted after it.
bool ServiceWorkerPass(ServiceContext& context);

// The worker thread's loop: a pass every 10 ms while the running flag is set. Requests still
// queued when it ends are not sent.
void ServiceWorker(ServiceContext& context);
