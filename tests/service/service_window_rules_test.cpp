// The decisions of the login window and of the two installers that need no window.
#include <gtest/gtest.h>

#include "service/InstallerRules.h"
#include "service/LoginRules.h"
#include "ServiceConfig.h"

namespace {

TEST(InstallerRules, AnUpdateIsOfferedForAnyDifferenceOfKnownVersions) {
  struct Case {
    const char* own;
    const char* offered;
    // The result UpdateOffered is expected to give for this pair.
    bool offered_;
  } cases[] = {
      {"1.0.0.0", "1.0.0.0", false}, {"1.0.0.0", "", false},       {"", "1.0.0.1", false},
      {"1.0.0.0", "1.0.0.1", true},  {"1.0.0.9", "1.0.0.10", true}, {"2.0.0.0", "1.0.0.0", true},
      {"1.0.0.0", "1.0.0.0 ", true}, {"1.0.0.0", "1.0", true},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateOffered(c.own, c.offered), c.offered_) << c.own << " / " << c.offered;
}

TEST(InstallerRules, InstallerNamesAndTheOneLineOfTheBatchFile) {
  // The folder, a fixed name prefix, the given token and ".exe" are joined with a single
  // backslash.
  EXPECT_EQ(UpdateInstallerPath("C:\\u\\LumvexConverter\\temp", "0a1b2c"),
            "C:\\u\\LumvexConverter\\temp\\LumvexPDF转换器_0a1b2c.exe");
  EXPECT_EQ(RuntimeInstallerPath("C:\\t"), "C:\\t\\NetFx20SP2_x86.exe");
  EXPECT_EQ(RuntimeBatchPath("C:\\t"), "C:\\t\\NetInstall.bat");
  // The installer path is quoted so that a space in it, as in "C:\\a b", keeps it one argument;
  // the silent, no-restart switches follow.
  EXPECT_EQ(RuntimeInstallCommand("C:\\a b\\NetFx20SP2_x86.exe"), "\"C:\\a b\\NetFx20SP2_x86.exe\" /quiet /norestart");
}

TEST(LoginRules, CallbackPagesAreFoundAnywhereInTheAddress) {
  // A callback is the service address followed by a login path and "?code=", wherever it appears,
  // even inside another site's redirect parameter. "code" must open the query: "?state=1&code=abc"
  // is not a callback, and neither is the bare path or the same path on another host.
  const std::string service = g_strServiceUrl;
  struct Case {
    std::string address;
    bool callback;
  } cases[] = {
      {service + "/plug/wxlogin?code=abc", true},
      {service + "/plug/qqlogin?code=abc&state=1", true},
      {"https://provider.example/redirect?to=" + service + "/plug/wxlogin?code=x", true},
      {service + "/plug/wxlogin?state=1&code=abc", false},
      {service + "/plug/wxlogin", false},
      {"http://elsewhere.example/plug/wxlogin?code=abc", false},
      {"about:blank", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSignInCallback(c.address, service), c.callback) << c.address;
}

TEST(LoginRules, OnlyTheQqProvidersPagesAreShownAtFullSize) {
  // Only addresses that start with kQqSignInPrefix get zoom 100. The weixin page, and a qq.com
  // address that lacks the prefix (here plain http), get 70.
  EXPECT_EQ(SignInPageZoom(std::string(kQqSignInPrefix) + "oauth2.0/show?which=Login&client_id=1"), 100);
  EXPECT_EQ(SignInPageZoom("https://open.weixin.qq.com/connect/qrconnect?appid=1"), 70);
  EXPECT_EQ(SignInPageZoom("http://graph.qq.com/oauth2.0/show"), 70);
}

// A body is readable only when it is a JSON object, so HTML, an empty body and the array "[200]"
// are not. Success needs resultCode 200, either as a string or as a number; "200abc" fails. The
// message is resultMsg, or empty when it is absent.
TEST(LoginRules, TheCallbackPageIsReadAsJson) {
  struct Case {
    const char* body;
    bool readable;
    bool succeeded;
    const char* message;
  } cases[] = {
      {R"({"resultCode":"200","resultMsg":"ok"})", true, true, "ok"},
      {R"({"resultCode":200})", true, true, ""},
      {R"({"resultCode":"500","resultMsg":"二维码已过期"})", true, false, "二维码已过期"},
      {R"({"resultCode":"200abc"})", true, false, ""},
      {R"({"resultMsg":"no code"})", true, false, "no code"},
      {"<html>not json</html>", false, false, ""},
      {"", false, false, ""},
      {"[200]", false, false, ""},
  };
  for (const Case& c : cases) {
    // Each field is checked on its own and tagged with the body, so a failing case shows which of
    // the three fields differs.
    const CallbackPage page = ReadCallbackPage(c.body);
    EXPECT_EQ(page.readable, c.readable) << c.body;
    EXPECT_EQ(page.succeeded, c.succeeded) << c.body;
    EXPECT_EQ(page.message, c.message) << c.body;
  }
}

}  // namespace
