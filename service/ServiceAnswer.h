// Reading the web service's answers: one JSON object with "resultCode", "resultMsg" and, for
// some request types, "resultData". Runs on the request worker; what an answer changes in the
// main window's state is returned as data, for the UI thread to apply.
#pragma once

#include <string>

#include "service/AccountState.h"

// Result code and message of an empty answer: the service could not be reached.
constexpr int kNetworkErrorCode = 404;
extern const char kNetworkErrorText[];  // "网络错误!"

// Fills `message` ("resultMsg") and `result` (the login page address of "GetWXLogin" and
// "GetQQLogin") and returns the result code: "resultCode" read as atoi reads it, or 404 for an
// empty or unreadable answer. Never throws, whatever the answer holds.
int ReadServiceResponse(std::string& message, std::string& result, const std::string& type,
                        const std::string& response, AnswerEffects& effects);

// The "resultCode" and "resultMsg" of a JSON object as texts (a number reads as its digits);
// false when the text is not a JSON object. Never throws.
bool ReadResultTexts(const std::string& text, std::string& code, std::string& message);

// Applies an answer's effects to the main window's records (on the UI thread).
void ApplyAnswerEffects(const AnswerEffects& effects, AccountState& account, RemoteConfig& config);
