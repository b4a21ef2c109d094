// The login window over an owner that sends its requests to the service stand-in. This machine's
// browser control has no HTML engine, so a window of the test stands in for the engine's part:
// it records where the page was sent and hands over the page text a real engine would read.
#include <gtest/gtest.h>

#include "service/ClientId.h"
#include "service/ui/LoginWnd.h"
#include "ServiceConfig.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/service/ServiceWindowTestSupport.h"
#include "toolkit/controls/TabLayout.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

const char kSignedIn[] =
    R"({"resultCode":"200","resultData":{"loginstatus":1,"username":"12345678901","userid":7}})";

struct EngineRecord {
  std::vector<std::string> navigations;
  std::vector<int> zooms;
  std::string pageText;
};

class CEngineLessLoginWnd : public CLoginWnd {
 public:
  explicit CEngineLessLoginWnd(EngineRecord& record) : m_record(record) {}

 protected:
  void Navigate(const std::string& url) override { m_record.navigations.push_back(url); }
  void SetZoom(int percent) override { m_record.zooms.push_back(percent); }
  std::string PageText() override { return m_record.pageText; }

 private:
  EngineRecord& m_record;
};

class LoginWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramSkin();
    ASSERT_TRUE(service.ok());
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
  }

  // A login window of the test, shown over the owner without a modal loop of its own.
  CLoginWnd* Open() {
    login = new CEngineLessLoginWnd(engine);
    if (!login->CreateOver(owner.GetHWND(), "登录")) return nullptr;
    wnd = login->GetHWND();
    login->ShowWindow(true, true);
    return login;
  }
  int Page() { return static_cast<CTabLayout*>(ControlOf(wnd, "logintab"))->GetCurSel(); }
  bool Shown(const char* name) { return ControlOf(wnd, name)->IsVisible(); }
  void Type(const char* name, const std::string& text) { ControlOf(wnd, name)->SetText(text); }
  std::vector<std::string> Posted() {
    std::vector<std::string> types;
    for (const RecordedEnvelope& e : service.envelopes()) types.push_back(e.type);
    return types;
  }
  bool WaitForPosts(size_t count) { return PumpUntil([&] { return service.envelopes().size() >= count; }, 20000); }
  // The window is waiting for an answer: disabled under a loading indicator "登录中".
  bool Waiting() {
    const HWND loading = FindWindowOfClass("UILoadingWnd");
    return !IsWindowEnabled(wnd) && loading && ControlOf(loading, "content")->GetText() == "登录中";
  }

  ServiceStandIn service;
  CRequestOwner owner{service.InterfaceUrl()};
  EngineRecord engine;
  CLoginWnd* login = nullptr;
  HWND wnd = nullptr;
};

TEST_F(LoginWindowTest, AccountLoginConfirmsWithUserInfoAndClosesWithAToastOverTheOwner) {
  service.Script("PdfLogin", ServiceStandIn::Json(R"({"resultCode":"200","resultMsg":"ok"})"));
  HttpResponse signedIn = ServiceStandIn::Json(kSignedIn);
  signedIn.delayMs = 300;  // long enough to see the window wait
  service.Script("GetUserInfo", signedIn);
  ASSERT_NE(Open(), nullptr);

  ClickControl(wnd, "blogin_ph");
  EXPECT_EQ(Page(), CLoginWnd::kAccountPage);
  EXPECT_FALSE(Shown("caption"));
  EXPECT_TRUE(Shown("backpage"));
  Type("edit_phone", "12345678901");
  Type("edit_pwd", "secret");
  ClickControl(wnd, "btn_login");
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(engine.navigations, std::vector<std::string>{"about:blank"});

  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 20000));
  EXPECT_TRUE(WaitForToast("登录成功!"));
  EXPECT_EQ(GetWindow(FindWindowOfClass("UIToastWnd"), GW_OWNER), owner.GetHWND());
  EXPECT_EQ(FindWindowOfClass("UILoadingWnd"), nullptr);

  const std::vector<RecordedEnvelope> posted = service.envelopes();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].type, "PdfLogin");
  EXPECT_TRUE(posted[0].signOk);
  Json::Value fields(Json::objectValue);
  fields["account"] = "12345678901";
  fields["password"] = "secret";
  fields["wxopenid"] = "";
  fields["qqopenid"] = "";
  fields["type"] = "phone";
  fields["clientid"] = ClientId();
  EXPECT_EQ(posted[0].data, fields);
  EXPECT_EQ(posted[1].type, "GetUserInfo");
  EXPECT_EQ(posted[1].data, ClientId());
}

TEST_F(LoginWindowTest, FailuresLeaveTheWindowOnItsPageWithAToast) {
  ASSERT_NE(Open(), nullptr);
  ClickControl(wnd, "blogin_ph");

  // No phone number: nothing is sent, whatever the password.
  Type("edit_pwd", "secret");
  ClickControl(wnd, "btn_login");
  EXPECT_TRUE(WaitForToast("请输入手机号码!"));
  EXPECT_TRUE(IsWindowEnabled(wnd));

  struct Case {
    HttpResponse login;
    HttpResponse userInfo;
    size_t posts;  // requests sent by this attempt
    std::string toast;
  } cases[] = {
      {ServiceStandIn::Json(u8R"({"resultCode":"300","resultMsg":"密码错误"})"), {}, 1, "密码错误"},
      {ServiceStandIn::Json(R"({"resultCode":"300"})"), {}, 1, "未知的错误!"},
      {ServiceStandIn::Json("", 500), {}, 1, "网络错误!"},
      {ServiceStandIn::Json(R"({"resultCode":"200"})"),
       ServiceStandIn::Json(u8R"({"resultCode":"401","resultMsg":"请重新登录"})"), 2, "请重新登录"},
  };
  Type("edit_phone", "12345678901");
  size_t posts = 0;
  for (const Case& c : cases) {
    service.Script("PdfLogin", c.login);
    service.Script("GetUserInfo", c.userInfo);
    posts += c.posts;
    ClickControl(wnd, "btn_login");
    EXPECT_TRUE(WaitForPosts(posts)) << c.toast;
    EXPECT_TRUE(WaitForToast(c.toast)) << c.toast;
    EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(wnd) && !FindWindowOfClass("UILoadingWnd"); }, 5000));
    EXPECT_EQ(Page(), CLoginWnd::kAccountPage);
  }
  EXPECT_TRUE(IsWindow(wnd));
  ClickControl(wnd, "closebtn");
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 5000));
}

TEST_F(LoginWindowTest, ProviderPagesOpenAtTheirZoomAndTheCallbackPageConfirms) {
  // The answer carries its "&" as the six characters \u0026, which the reader turns back.
  service.Script("GetWXLogin", ServiceStandIn::Json(
      R"({"resultCode":"200","resultData":"https://open.weixin.qq.com/connect/qrconnect?appid=a\\u0026state=b"})"));
  service.Script("GetQQLogin", ServiceStandIn::Json(
      R"({"resultCode":"200","resultData":"https://graph.qq.com/oauth2.0/show?which=Login\\u0026client_id=1"})"));
  service.Script("GetUserInfo", ServiceStandIn::Json(kSignedIn));
  ASSERT_NE(Open(), nullptr);

  ClickControl(wnd, "blogin_wx");
  EXPECT_EQ(Page(), CLoginWnd::kWebPage);
  EXPECT_EQ(ControlOf(wnd, "tlogin_name")->GetText(), "微信登录");
  EXPECT_TRUE(Shown("backpage"));
  ASSERT_TRUE(PumpUntil([&] { return engine.navigations.size() == 2; }, 20000));
  EXPECT_EQ(engine.navigations[1], "https://open.weixin.qq.com/connect/qrconnect?appid=a&state=b");
  EXPECT_EQ(engine.zooms, std::vector<int>{70});

  ClickControl(wnd, "backpage");
  EXPECT_EQ(Page(), CLoginWnd::kChoicePage);
  EXPECT_TRUE(Shown("caption"));
  ClickControl(wnd, "tlogin_qq");
  EXPECT_EQ(ControlOf(wnd, "tlogin_name")->GetText(), "QQ登录");
  ASSERT_TRUE(PumpUntil([&] { return engine.navigations.size() == 4; }, 20000));
  EXPECT_EQ(engine.navigations[3], "https://graph.qq.com/oauth2.0/show?which=Login&client_id=1");
  EXPECT_EQ(engine.zooms, (std::vector<int>{70, 100}));
  EXPECT_EQ(Posted(), (std::vector<std::string>{"GetWXLogin", "GetQQLogin"}));

  // Back to the choice while the provider's page loads: the browser goes on in the hidden page,
  // and its callback still counts. Pages of the provider, a callback page that is not JSON:
  // nothing happens.
  ClickControl(wnd, "backpage");
  login->DocumentComplete(nullptr, "https://graph.qq.com/oauth2.0/show?which=Login");
  EXPECT_EQ(Page(), CLoginWnd::kChoicePage);
  engine.pageText = "<html>稍候</html>";
  login->DocumentComplete(nullptr, std::string(g_strServiceUrl) + "/plug/qqlogin?code=1");
  EXPECT_EQ(Page(), CLoginWnd::kChoicePage);
  PumpFor(300);
  EXPECT_EQ(Posted().size(), 2u);
  EXPECT_TRUE(IsWindowEnabled(wnd));

  // A code other than 200 says why over the owner.
  engine.pageText = R"({"resultCode":"500","resultMsg":"授权已过期"})";
  login->DocumentComplete(nullptr, std::string(g_strServiceUrl) + "/plug/qqlogin?code=2");
  EXPECT_TRUE(WaitForToast("授权已过期"));
  EXPECT_EQ(Posted().size(), 2u);

  // A provider page that carries the callback address in its query is the callback.
  engine.pageText = R"({"resultCode":"200","resultMsg":"ok"})";
  login->DocumentComplete(nullptr, "https://graph.qq.com/jump?to=" + std::string(g_strServiceUrl) +
                                       "/plug/qqlogin?code=3");
  EXPECT_TRUE(Waiting());
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 20000));
  EXPECT_TRUE(WaitForToast("登录成功!"));
  EXPECT_EQ(Posted(), (std::vector<std::string>{"GetWXLogin", "GetQQLogin", "GetUserInfo"}));
}

TEST_F(LoginWindowTest, AComputerSignedInAlreadyIsConfirmedWithoutASignInPage) {
  service.Script("GetWXLogin", ServiceStandIn::Json(u8R"({"resultCode":"201","resultMsg":"已登录"})"));
  service.Script("GetUserInfo", ServiceStandIn::Json(kSignedIn));
  ASSERT_NE(Open(), nullptr);
  ClickControl(wnd, "tlogin_wx");
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(wnd); }, 20000));
  EXPECT_EQ(engine.navigations, std::vector<std::string>{"about:blank"});
  EXPECT_EQ(Posted(), (std::vector<std::string>{"GetWXLogin", "GetUserInfo"}));
}

TEST_F(LoginWindowTest, WithoutAnEngineTheRealWindowOpensModallyAndCloses) {
  RunSoon(owner, [&] {
    const HWND real = FindWindowOfClass("UILoginWnd");
    ASSERT_NE(real, nullptr);
    char title[32] = {};
    GetWindowTextA(real, title, sizeof title);
    EXPECT_STREQ(title, "登录");
    ClickControl(real, "blogin_qq");  // the browser page shows, empty
    PumpFor(100);
    ClickControl(real, "closebtn");
  });
  ShowLoginWindow(owner.GetHWND());
  EXPECT_EQ(FindWindowOfClass("UILoginWnd"), nullptr);
}

}  // namespace
