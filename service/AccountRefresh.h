// The periodic account and configuration refresh. The main window's RefreshAccount stops its
// timer kAccountRefreshTimer, calls QueueAccountRefresh with a freshly formed ClientId() and
// starts the timer again with kAccountRefreshPeriodMs; each expiry calls RefreshAccount.
#pragma once

#include <string>

#include "service/ServiceRequest.h"

constexpr unsigned kAccountRefreshTimer = 1006;
constexpr unsigned kAccountRefreshPeriodMs = 30 * 60 * 1000;

// Appends "GetUserInfo" (nobody is told: only its effects matter) and then "GetConfig" (its
// reply goes to `mainWnd`), both carrying `clientId`, under the queue's lock.
void QueueAccountRefresh(ServiceRequestQueue& queue, const std::string& clientId, HWND mainWnd);
