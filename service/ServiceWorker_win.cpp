#include "service/ServiceWorker.h"

#include <windows.h>

#include <memory>

#include "service/ServiceExchange.h"

namespace {

constexpr DWORD kPollMs = 10;

// A window closed while its request waited hears nothing.
void DeliverResult(ServiceRequest& request, int code) {
  if (request.notifyWnd && IsWindow(request.notifyWnd))
    SendMessageA(request.notifyWnd, WM_WEBRESULT, reinterpret_cast<WPARAM>(&request), code);
}

}  // namespace

bool ServiceWorkerPass(ServiceContext& context) {
  std::unique_ptr<ServiceRequest> request;
  if (!context.queue.TakeFront(request)) return false;
  AnswerEffects effects;
  const int code = ExchangeRequest(*request, context.client, context.interfaceUrl, effects);
  if (effects.Any() && context.applyAnswer) context.applyAnswer(effects);
  DeliverResult(*request, code);
  return true;
}

void ServiceWorker(ServiceContext& context) {
  while (context.running) {
    ServiceWorkerPass(context);
    Sleep(kPollMs);
  }
}
