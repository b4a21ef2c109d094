/*
 * Login decisions without a window: SignInPageZoom and IsSignInCallback test addresses by
 * substring, ReadCallbackPage reads a callback page through ReadResultTexts, and
 * MakeAccountLoginRequest fills a field-form request that the caller owns.
 */
#include "service/LoginRules.h"

#include "service/ServiceAnswer.h"

const char kQqSignInPrefix[] = "https://graph.qq.com/";

int SignInPageZoom(const std::string& address) {
  // The prefix is found anywhere in the address, not only at its start.
  return address.find(kQqSignInPrefix) != std::string::npos ? kQqSignInZoom : kOtherSignInZoom;
}

bool IsSignInCallback(const std::string& address, const std::string& serviceUrl) {
  for (const char* path : {"/plug/wxlogin?code=", "/plug/qqlogin?code="}) {
    // With an empty serviceUrl, either path alone anywhere in the address matches.
    if (address.find(serviceUrl + path) != std::string::npos) return true;
  }
  return false;
}

CallbackPage ReadCallbackPage(const std::string& bodyText) {
  CallbackPage page;
  std::string code;
  // An unreadable page leaves message empty and succeeded false.
  page.readable = ReadResultTexts(bodyText, code, page.message);
  page.succeeded = page.readable && code == "200";
  return page;
}

std::unique_ptr<ServiceRequest> MakeAccountLoginRequest(const std::string& phone,
                                                        const std::string& password,
                                                        const std::string& clientId,
                                                        HWND notifyWnd, HWND loadingWnd) {
  auto request = std::make_unique<ServiceRequest>();
  request->type = "PdfLogin";
  request->form = kFieldForm;
  // The provider identities are sent as empty strings rather than left out.
  request->fields = {{"account", phone}, {"password", password}, {"wxopenid", ""},
                     {"qqopenid", ""},   {"type", "phone"},      {"clientid", clientId}};
  request->notifyWnd = notifyWnd;
  request->loadingWnd = loadingWnd;
  return request;
}
