/*
 * Tests ReadServiceResponse, which turns a raw reply to a given request type into a code, a
 * message, a result text and AnswerEffects. It also tests ApplyAnswerEffects, which copies those
 * effects into the account and configuration state. The cases cover unreadable and oddly typed
 * replies, the strict sign-in rule of GetUserInfo, the login-page addresses, and how GetConfig is
 * read.
 */
#include "service/ServiceAnswer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Message and result start with marker texts, so the tests can tell which outputs
// ReadServiceResponse overwrites.
struct Read {
  int code;
  std::string message = "before";
  std::string result = "stale";
  AnswerEffects effects;
};

Read ReadAs(const std::string& type, const std::string& response) {
  Read read;
  read.code = ReadServiceResponse(read.message, read.result, type, response, read.effects);
  return read;
}

TEST(ReadServiceResponse, CodeAndMessageOfEveryKindOfAnswer) {
  struct Case {
    std::string response;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"", 404, "网络错误!"},
      // Unreadable: the message is left for the worker to name.
      {"<html>busy</html>", 404, "before"},
      {"[{\"resultCode\":\"200\"}]", 404, "before"},  // JSON, but not an object
      {"\"200\"", 404, "before"},
      {std::string(5000, '[') + std::string(5000, ']'), 404, "before"},  // beyond the depth limit
      {R"({"resultMsg":"m"})", 0, "m"},
      {R"({"resultCode":200,"resultMsg":"ok"})", 200, "ok"},
      {R"({"resultCode":"200abc"})", 200, ""},
      {R"({"resultCode":" -17x"})", -17, ""},
      {R"({"resultCode":"abc"})", 0, ""},
      {R"({"resultCode":"201","resultMsg":""})", 201, ""},
      {R"({"resultCode":99999999999})", 2147483647, ""},
      // Members of other types read as absent; numbers read as text.
      {R"({"resultCode":true,"resultMsg":["m"]})", 0, ""},
      {R"({"resultCode":{"a":1},"resultMsg":12})", 0, "12"},
      {R"({"resultCode":200.0})", 200, ""},
  };
  // An empty reply gives 404 with a network-error message, and other unreadable replies give 404
  // and keep the message. An object gives resultCode's leading integer, clamped to 2147483647, or
  // 0 when it is absent. In every case here the result is cleared and a PdfLogin reply has no
  // effects.
  for (const Case& c : cases) {
    const Read read = ReadAs("PdfLogin", c.response);
    EXPECT_EQ(read.code, c.code) << c.response.substr(0, 40);
    EXPECT_EQ(read.message, c.message) << c.response.substr(0, 40);
    EXPECT_EQ(read.result, "") << c.response.substr(0, 40);
    EXPECT_FALSE(read.effects.Any()) << c.response.substr(0, 40);
  }
}

// Sign-in needs resultCode to read exactly 200, as text or number, and a numeric loginstatus of 1.
// username is read as text even when it is a number, and a non-numeric userid becomes "0".
TEST(ReadServiceResponse, UserInfoSignsInOnlyOnAnExactSuccessWithStatusOne) {
  const Read signedIn =
      ReadAs("GetUserInfo", R"({"resultCode":"200","resultData":)"
                            R"({"loginstatus":1,"username":"张三","userid":42}})");
  EXPECT_EQ(signedIn.code, 200);
  EXPECT_TRUE(signedIn.effects.signedIn);
  EXPECT_EQ(signedIn.effects.account.m_strUserName, "张三");
  EXPECT_EQ(signedIn.effects.account.m_strUserId, "42");

  const Read oddTypes = ReadAs("GetUserInfo", R"({"resultCode":200,"resultData":)"
                                              R"({"loginstatus":1,"username":138,"userid":"x"}})");
  EXPECT_TRUE(oddTypes.effects.signedIn);
  EXPECT_EQ(oddTypes.effects.account.m_strUserName, "138");
  EXPECT_EQ(oddTypes.effects.account.m_strUserId, "0");

  const char* notSignedIn[] = {
      R"({"resultCode":"200abc","resultData":{"loginstatus":1,"username":"a"}})",
      R"({"resultCode":"200","resultData":{"loginstatus":0,"username":"a"}})",
      R"({"resultCode":"200","resultData":{"loginstatus":"1","username":"a"}})",
      R"({"resultCode":"200","resultData":{"loginstatus":true,"username":"a"}})",
      R"({"resultCode":"200","resultData":7})",
      R"({"resultCode":"500","resultData":{"loginstatus":1,"username":"a"}})",
      "",
      "not json",
  };
  for (const char* response : notSignedIn) {
    const Read read = ReadAs("GetUserInfo", response);
    EXPECT_FALSE(read.effects.signedIn) << response;
    // Whatever the outcome, the title bar must end up showing one of its buttons.
    EXPECT_TRUE(read.effects.revealLogin) << response;
  }
}

TEST(ReadServiceResponse, LoginPageAddressesGetTheirAmpersandsBack) {
  // After JSON decoding the text holds a backslash followed by u0026, which ReadServiceResponse
  // turns into "&". A resultData that is not a string, or a code other than 200, gives an empty
  // result.
  const std::string answer =
      R"({"resultCode":"200","resultData":"http://a/q?a=1\\u0026b=2\\u0026c"})";
  EXPECT_EQ(ReadAs("GetWXLogin", answer).result, "http://a/q?a=1&b=2&c");
  EXPECT_EQ(ReadAs("GetQQLogin", answer).result, "http://a/q?a=1&b=2&c");
  EXPECT_EQ(ReadAs("GetQQLogin", R"({"resultCode":"200","resultData":{"url":"x"}})").result, "");
  EXPECT_EQ(ReadAs("GetQQLogin", R"({"resultCode":"201","resultData":"http://a"})").result, "");
}

TEST(ReadServiceResponse, ConfigIsReadWholeOrNotAtAll) {
  // GetConfig fills the remote config from resultData and turns each escaped ampersand in the
  // addresses into "&".
  const Read read = ReadAs("GetConfig", R"({"resultCode":"200","resultData":{)"
                                        R"("sys_service":"http://s/?a=1\\u0026b=2",)"
                                        R"("sys_website_url":"http://w",)"
                                        R"("sys_updateinfo":{"version":"1.2.0",)"
                                        R"("packurl":"http://d/p.exe?x=1\\u0026y=2",)"
                                        R"("updatedes":"修复"}}})");
  ASSERT_TRUE(read.effects.configRead);
  EXPECT_EQ(read.effects.config.m_strServiceUrl, "http://s/?a=1&b=2");
  EXPECT_EQ(read.effects.config.m_strNewVersion, "1.2.0");
  EXPECT_EQ(read.effects.config.m_strPackUrl, "http://d/p.exe?x=1&y=2");
  EXPECT_EQ(read.effects.config.m_strUpdateDes, "修复");

  // A sys_updateinfo that is not an object leaves the update fields empty, but the rest of the
  // config is still taken.
  const Read partial = ReadAs("GetConfig", R"({"resultCode":"200","resultData":{"sys_service":"s",)"
                                           R"("sys_updateinfo":[1]}})");
  ASSERT_TRUE(partial.effects.configRead);
  EXPECT_EQ(partial.effects.config.m_strServiceUrl, "s");
  EXPECT_EQ(partial.effects.config.m_strNewVersion, "");

  // configRead stays false when resultData is not an object or the code is not 200.
  EXPECT_FALSE(ReadAs("GetConfig", R"({"resultCode":"200","resultData":"x"})").effects.configRead);
  EXPECT_FALSE(ReadAs("GetConfig", R"({"resultCode":"404","resultData":{}})").effects.configRead);
}

TEST(ApplyAnswerEffects, SignsInAndOutAndStoresTheConfig) {
  AccountState account;
  RemoteConfig config;
  const Read in = ReadAs("GetUserInfo", R"({"resultCode":"200","resultData":)"
                                        R"({"loginstatus":1,"username":"u","userid":7}})");
  ApplyAnswerEffects(in.effects, account, config);
  EXPECT_EQ(account.m_strUserName, "u");
  EXPECT_EQ(account.m_strUserId, "7");

  // A failed logout keeps the account; only a 200 logout clears the name and id.
  ApplyAnswerEffects(ReadAs("GetLogout", R"({"resultCode":"500"})").effects, account, config);
  EXPECT_EQ(account.m_strUserName, "u");
  ApplyAnswerEffects(ReadAs("GetLogout", R"({"resultCode":"200"})").effects, account, config);
  EXPECT_EQ(account.m_strUserName, "");
  EXPECT_EQ(account.m_strUserId, "");

  ApplyAnswerEffects(
      ReadAs("GetConfig", R"({"resultCode":"200","resultData":{"sys_service":"s"}})").effects,
      account, config);
  EXPECT_EQ(config.m_strServiceUrl, "s");
  // An empty reply has no configRead, so the stored config survives.
  ApplyAnswerEffects(ReadAs("GetConfig", "").effects, account, config);
  EXPECT_EQ(config.m_strServiceUrl, "s");
}

}  // namespace
