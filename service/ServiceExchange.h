// One request's way through the service, on the request worker: envelope, post, answer.
#pragma once

#include <string>

#include "service/AccountState.h"
#include "service/HttpClient.h"
#include "service/ServiceRequest.h"

extern const char kUnknownErrorText[];  // "未知的错误!"

// Sends `request` to `interfaceUrl` and reads the answer into its message and result; returns
// the result code (201 with "数据为空" when there was nothing to send). A failure without a
// message from the service gets "未知的错误!".
int ExchangeRequest(ServiceRequest& request, const UtilsCurl::CHttpClient& client,
                    const std::string& interfaceUrl, AnswerEffects& effects);
