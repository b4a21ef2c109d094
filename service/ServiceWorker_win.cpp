#include "service/ServiceWorker.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "service/ServiceExchange.h"

namespace {

constexpr DWORD kPollMs = 10;

// UI thread: the requesting window and the UI thread are one thread, so the sent message is a
// plain call and the request lives through it. A window closed meanwhile hears nothing.
void TellOutcome(const ServiceRequest& request, int code) {
  if (request.notifyWnd && IsWindow(request.notifyWnd))
    SendMessageA(request.notifyWnd, WM_WEBRESULT, reinterpret_cast<WPARAM>(&request), code);
}

}  // namespace

bool ServiceWorkerPass(ServiceContext& context) {
  std::unique_ptr<ServiceRequest> request;
  if (!context.queue.TakeFront(request)) return false;
  AnswerEffects effects;
  const int code = ExchangeRequest(*request, context.client, context.interfaceUrl, effects);
  if (!context.runOnUiThread) return true;
  if (effects.Any() && context.applyAnswer) {
    context.runOnUiThread([apply = context.applyAnswer, effects] { apply(effects); });
  }
  // A task must be copyable: the shared pointer has this task as its one owner.
  std::shared_ptr<const ServiceRequest> owned(std::move(request));
  context.runOnUiThread([owned, code] { TellOutcome(*owned, code); });
  return true;
}

void ServiceWorker(ServiceContext& context) {
  while (context.running) {
    ServiceWorkerPass(context);
    Sleep(kPollMs);
  }
}
