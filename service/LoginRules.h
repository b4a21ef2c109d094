// The login window's decisions that need no window: which pages are the service's sign-in
// callbacks, how a provider's sign-in page is zoomed, what a callback page says, and the account
// login request.
#pragma once

#include <memory>
#include <string>

#include "service/ServiceRequest.h"

// Where the QQ provider's authorisation pages live; they are drawn for a full-size window.
extern const char kQqSignInPrefix[];
constexpr int kQqSignInZoom = 100;
constexpr int kOtherSignInZoom = 70;

// The optical zoom, in percent, for a provider's sign-in page.
int SignInPageZoom(const std::string& address);

// Whether a finished page is one of the service's two sign-in callbacks: its address contains
// `serviceUrl` followed by "/plug/wxlogin?code=" or "/plug/qqlogin?code=" anywhere (a provider
// may carry the callback inside another address).
bool IsSignInCallback(const std::string& address, const std::string& serviceUrl);

// What the callback page's text says: whether it was JSON at all, whether it reports success
// ("resultCode", read as text, is "200") and its "resultMsg".
struct CallbackPage {
  bool readable = false;
  bool succeeded = false;
  std::string message;
};
CallbackPage ReadCallbackPage(const std::string& bodyText);

// "PdfLogin" in the field form: the phone number and password typed, no provider identities,
// the type "phone" and the client identifier in "clientid".
std::unique_ptr<ServiceRequest> MakeAccountLoginRequest(const std::string& phone,
                                                        const std::string& password,
                                                        const std::string& clientId,
                                                        HWND notifyWnd, HWND loadingWnd);
