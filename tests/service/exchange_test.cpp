#include "service/ServiceExchange.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ServiceStandIn.h"

namespace {

// A reply marked as not answered stands for a service that never responded; the table expects it
// to end like an empty body, as 404 with "网络错误!".
HttpResponse Unanswered() {
  HttpResponse reply;
  reply.answer = false;
  return reply;
}

TEST(ExchangeRequest, EveryOutcomeOfTheServiceGivesACodeAndAMessage) {
  ServiceStandIn service;
  ASSERT_TRUE(service.ok());
  struct Case {
    HttpResponse reply;
    int code;
    std::string message;
  };
  // Read from the table: no answer and an empty body give 404 "网络错误!", a body that is not JSON
  // gives 404 "未知的错误!", a missing resultCode gives 0, and an empty or missing resultMsg becomes
  // "未知的错误!" except when the code is 200, where the message stays empty.
  const Case cases[] = {
      {Unanswered(), 404, "网络错误!"},
      {ServiceStandIn::Json(""), 404, "网络错误!"},
      {ServiceStandIn::Json("<html>busy</html>"), 404, "未知的错误!"},
      {ServiceStandIn::Json(u8R"({"resultCode":"500","resultMsg":"服务器忙"})", 500), 500,
       "服务器忙"},
      {ServiceStandIn::Json(u8R"({"resultMsg":"缺少代码"})"), 0, "缺少代码"},
      {ServiceStandIn::Json("{}"), 0, "未知的错误!"},
      {ServiceStandIn::Json(R"({"resultCode":"201","resultMsg":""})"), 201, "未知的错误!"},
      {ServiceStandIn::Json(R"({"resultCode":"200"})"), 200, ""},
  };
  const UtilsCurl::CHttpClient client;
  for (const Case& c : cases) {
    // Scripting again replaces the previous answer, so each pass of the loop meets only its own
    // case.
    service.Script("GetConfig", c.reply);
    const auto request = MakeTextRequest("GetConfig", "0123abcd", nullptr);
    AnswerEffects effects;
    EXPECT_EQ(ExchangeRequest(*request, client, service.InterfaceUrl(), effects), c.code)
        << c.message;
    EXPECT_EQ(request->message, c.message);
  }
  // Each went out as a well-formed, correctly signed envelope.
  const std::vector<RecordedEnvelope> seen = service.envelopes();
  // One envelope per case, including the unanswered and non-JSON ones, shows every case was
  // actually sent before its outcome was judged.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (const RecordedEnvelope& envelope : seen) {
    EXPECT_TRUE(envelope.signOk) << envelope.text;
    EXPECT_EQ(envelope.type, "GetConfig");
    EXPECT_EQ(envelope.data, "0123abcd");
  }
}

TEST(ExchangeRequest, FieldRequestsGoOutAsObjectsAndEmptyOnesNotAtAll) {
  ServiceStandIn service;
  service.Script("PdfLogin", ServiceStandIn::Json(R"({"resultCode":"200","resultMsg":"ok"})"));
  const UtilsCurl::CHttpClient client;
  AnswerEffects effects;

  ServiceRequest empty;
  empty.type = "PdfLogin";
  EXPECT_EQ(ExchangeRequest(empty, client, service.InterfaceUrl(), effects), 201);
  EXPECT_EQ(empty.message, "数据为空");
  EXPECT_TRUE(service.envelopes().empty());

  ServiceRequest login;
  login.type = "PdfLogin";
  login.fields = {{"account", "13800138000"}, {"password", "secret"}, {"type", "phone"}};
  EXPECT_EQ(ExchangeRequest(login, client, service.InterfaceUrl(), effects), 200);
  EXPECT_EQ(login.message, "ok");
  const std::vector<RecordedEnvelope> seen = service.envelopes();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].signOk) << seen[0].text;
  EXPECT_EQ(seen[0].data["account"], "13800138000");
  EXPECT_EQ(seen[0].data["type"], "phone");
}

}  // namespace
