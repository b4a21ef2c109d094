/*
 * Queues the two requests of one periodic refresh, the user information ahead of the
 * configuration.
 */
#include "service/AccountRefresh.h"

void QueueAccountRefresh(ServiceRequestQueue& queue, const std::string& clientId, HWND mainWnd) {
  queue.Push(MakeTextRequest("GetUserInfo", clientId, nullptr));
  queue.Push(MakeTextRequest("GetConfig", clientId, mainWnd));
}
