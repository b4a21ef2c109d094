// Any answer of the web service, read for every request type, and what it does to the account
// display of the title bar.
#include <cstddef>
#include <cstdint>
#include <string>

#include "service/AccountDisplay.h"
#include "service/ServiceAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string response(reinterpret_cast<const char*>(data), size);
  for (const char* type :
       {"GetUserInfo", "GetWXLogin", "GetQQLogin", "GetConfig", "GetLogout", "PdfLogin"}) {
    std::string message, result;
    AnswerEffects effects;
    const int code = ReadServiceResponse(message, result, type, response, effects);
    AccountState account;
    RemoteConfig config;
    ApplyAnswerEffects(effects, account, config);
    (void)TitleBarAfter(TitleBarView(), effects);
    (void)LogoutToastText(code, message);
  }
  return 0;
}
