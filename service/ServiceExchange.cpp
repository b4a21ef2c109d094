/*
 * Turns one request into an envelope, posts it and reads the answer into the request, returning
 * the answer's result code. A field-form request whose envelope cannot be built stops before
 * posting with 201.
 */
#include "service/ServiceExchange.h"

#include "service/Envelope.h"
#include "service/ServiceAnswer.h"

const char kUnknownErrorText[] = "未知的错误!";

namespace {

constexpr int kSuccessCode = 200;
constexpr int kNothingToSendCode = 201;

}  // namespace

int ExchangeRequest(ServiceRequest& request, const UtilsCurl::CHttpClient& client,
                    const std::string& interfaceUrl, AnswerEffects& effects) {
  // Cleared first, so a reused effects object never carries an earlier answer's effects into this
  // one.
  effects = AnswerEffects();
  std::string cipherHex;
  if (request.form == kTextForm) {
    cipherHex = BuildTextEnvelope(request.type, request.data);
  } else if (!BuildFieldEnvelope(request.type, request.fields, cipherHex)) {
    request.message = kEmptyDataText;
    return kNothingToSendCode;
  }
  std::string response;
  // A failed post leaves the response empty, which the reader counts as a network error.
  client.Post(interfaceUrl, RequestBody(cipherHex), response);
  const int code =
      ReadServiceResponse(request.message, request.result, request.type, response, effects);
  // A 200 keeps whatever message came, even an empty one.
  if (code != kSuccessCode && request.message.empty()) request.message = kUnknownErrorText;
  return code;
}
