#include "service/ServiceWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "service/AccountDisplay.h"
#include "service/AccountRefresh.h"
#include "service/ClientId.h"
#include "service/ServiceAnswer.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/service/ServiceTestSupport.h"

namespace {

// A signed-in GetUserInfo answer; Label turns its effects into "signed in".
const char kSignedIn[] =
    R"({"resultCode":"200","resultData":{"loginstatus":1,"username":"13800138000","userid":5}})";

// The first set flag wins, in the order signedIn, signedOut, configRead; effects with none of them
// set get "login revealed".
std::string Label(const AnswerEffects& effects) {
  if (effects.signedIn) return "signed in";
  if (effects.signedOut) return "signed out";
  if (effects.configRead) return "config";
  return "login revealed";
}

TEST(ServiceWorker, AnswersInQueueOrderOnTheUiThreadAfterApplyingEffectsAndSkipsClosedWindows) {
  ServiceStandIn service;
  HttpResponse slow = ServiceStandIn::Json(kSignedIn);
  // The delay shows that requests are handled in turn: GetLogout is not posted until GetUserInfo
  // has been answered.
  slow.delayMs = 300;  // the next request must still wait its turn
  service.Script("GetUserInfo", slow);
  service.Script("GetLogout", ServiceStandIn::Json(R"({"resultCode":"200"})"));
  service.Script("GetConfig", ServiceStandIn::Json(R"({"resultCode":"200","resultData":{}})"));
  service.Script("GetWXLogin", ServiceStandIn::Json(R"({"resultCode":"200","resultData":"p"})"));

  ServiceRequestQueue queue;
  std::atomic<bool> running{true};
  const UtilsCurl::CHttpClient client;
  // Effects and replies reach the windows on this thread alone, the UI thread.
  const DWORD uiThread = GetCurrentThreadId();
  std::vector<std::string> log;
  // `closed` is destroyed before the worker starts, so its GetLogout still leaves "signed out" in
  // the log but no reply.
  ReplyWindow window, closed;
  ServiceContext context{queue, running, client, service.InterfaceUrl(),
                         [&](const AnswerEffects& effects) {
                           EXPECT_EQ(GetCurrentThreadId(), uiThread);
                           log.push_back(Label(effects));
                         },
                         [&window](std::function<void()> task) { window.RunOnUiThread(std::move(task)); }};
  // The follow-up GetWXLogin is pushed behind GetConfig, so it is posted fourth and its reply is
  // the third that `window` receives.
  window.onReply = [&](const ReplySeen& reply) {
    EXPECT_EQ(GetCurrentThreadId(), uiThread);
    log.push_back("reply " + reply.type);
    // A handler may queue a follow-up, as the login window does.
    if (reply.type == "GetUserInfo") queue.Push(MakeTextRequest("GetWXLogin", "c", window.hwnd()));
  };
  queue.Push(MakeTextRequest("GetUserInfo", "c", window.hwnd()));
  queue.Push(MakeTextRequest("GetLogout", "c", closed.hwnd()));
  queue.Push(MakeTextRequest("GetConfig", "c", window.hwnd()));
  closed.Destroy();

  std::thread worker([&] { ServiceWorker(context); });
  const bool answered = PumpUntil([&] { return window.replies.size() == 3; });
  running = false;
  worker.join();
  ASSERT_TRUE(answered);

  // Each answer's effects come before its reply. GetWXLogin's answer gives no effects entry here.
  const std::vector<std::string> expected = {"signed in", "reply GetUserInfo", "signed out",
                                             "config", "reply GetConfig", "reply GetWXLogin"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(window.replies[0].code, 200);
  // replies[2] is GetWXLogin, whose string resultData "p" comes back as the result.
  EXPECT_EQ(window.replies[2].result, "p");
  const std::vector<RecordedEnvelope> posted = service.envelopes();
  ASSERT_EQ(posted.size(), 4u);
  const char* order[] = {"GetUserInfo", "GetLogout", "GetConfig", "GetWXLogin"};
  for (size_t i = 0; i < posted.size(); ++i) EXPECT_EQ(posted[i].type, order[i]);
  EXPECT_TRUE(queue.Empty());
}

// One refresh queues two text-form requests with the given data and no loading window.
TEST(AccountRefresh, QueuesUserInfoForNobodyThenConfigForTheMainWindow) {
  ServiceRequestQueue queue;
  ReplyWindow mainWindow;
  QueueAccountRefresh(queue, "0123abcd", mainWindow.hwnd());
  std::unique_ptr<ServiceRequest> first, second;
  ASSERT_TRUE(queue.TakeFront(first));
  ASSERT_TRUE(queue.TakeFront(second));
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(first->type, "GetUserInfo");
  // GetUserInfo has no window to notify, so only its effects count.
  EXPECT_EQ(first->notifyWnd, nullptr);
  EXPECT_EQ(second->type, "GetConfig");
  EXPECT_EQ(second->notifyWnd, mainWindow.hwnd());
  for (const auto* request : {first.get(), second.get()}) {
    EXPECT_EQ(request->form, kTextForm);
    EXPECT_EQ(request->data, "0123abcd");
    EXPECT_EQ(request->loadingWnd, nullptr);
  }
}

// With an unreachable address, every request fails. Each GetConfig still gets a reply with code
// 404 and "网络错误!". The failed answers' effects, passed through ApplyAnswerEffects and
// TitleBarAfter, leave the account, the config and the title bar as they were.
TEST(AccountRefresh, WithTheServiceDownASignedInDisplayStaysAsItIs) {
  AccountState account{"13800138000", "5"};
  RemoteConfig config{"http://s", "1.2.0", "http://p", "d"};
  TitleBarView view;
  view.accountVisible = true;
  view.account = UserAccountDisplay(account.m_strUserName);

  ServiceRequestQueue queue;
  std::atomic<bool> running{true};
  const UtilsCurl::CHttpClient client;
  ReplyWindow mainWindow;
  ServiceContext context{queue, running, client, UnreachableInterfaceUrl(),
                         [&](const AnswerEffects& effects) {
                           ApplyAnswerEffects(effects, account, config);
                           view = TitleBarAfter(view, effects);
                         },
                         [&mainWindow](std::function<void()> task) { mainWindow.RunOnUiThread(std::move(task)); }};
  // Two expiries of the refresh timer.
  QueueAccountRefresh(queue, "c", mainWindow.hwnd());
  QueueAccountRefresh(queue, "c", mainWindow.hwnd());
  std::thread worker([&] { ServiceWorker(context); });
  // Two refreshes post four requests but give only two replies, because the GetUserInfo requests
  // notify no window.
  const bool answered = PumpUntil([&] { return mainWindow.replies.size() == 2; });
  running = false;
  worker.join();
  ASSERT_TRUE(answered);

  for (const ReplySeen& reply : mainWindow.replies) {
    EXPECT_EQ(reply.type, "GetConfig");
    EXPECT_EQ(reply.code, 404);
    EXPECT_EQ(reply.message, "网络错误!");
  }
  EXPECT_EQ(account.m_strUserName, "13800138000");
  EXPECT_EQ(config.m_strPackUrl, "http://p");
  EXPECT_FALSE(view.loginVisible);
  EXPECT_TRUE(view.accountVisible);
  // The display hides the middle four digits of the eleven-digit name: "13800138000" becomes
  // "138****8000".
  EXPECT_EQ(view.account.text, "138****8000");
}

TEST(ServiceWorker, TheTestBuildPostsToTheStandInOnItsConfiguredAddress) {
  const int port = ServiceStandIn::ConfiguredPort();
  if (port == 0) GTEST_SKIP() << "this build's service address is not the loopback stand-in";
  ServiceStandIn service(port);
  ASSERT_TRUE(service.ok()) << "port " << port << " is taken";
  service.Script("GetUserInfo", ServiceStandIn::Json(kSignedIn));

  ServiceRequestQueue queue;
  std::atomic<bool> running{true};
  const UtilsCurl::CHttpClient client;
  ServiceContext context{queue, running, client};
  std::vector<std::string> effects;
  ReplyWindow window;
  context.applyAnswer = [&](const AnswerEffects& e) { effects.push_back(Label(e)); };
  context.runOnUiThread = [&window](std::function<void()> task) { window.RunOnUiThread(std::move(task)); };
  queue.Push(MakeTextRequest("GetUserInfo", ClientId(), nullptr));
  // ServiceWorkerPass handles one queued request and returns true, and returns false when the
  // queue is empty.
  EXPECT_TRUE(ServiceWorkerPass(context));
  EXPECT_FALSE(ServiceWorkerPass(context));  // nothing more queued

  // Effects reach applyAnswer only when the UI thread runs the task handed to it, which PumpUntil
  // lets it do.
  EXPECT_TRUE(effects.empty());  // until the UI thread runs what was handed to it
  EXPECT_TRUE(PumpUntil([&] { return !effects.empty(); }));
  EXPECT_EQ(effects, std::vector<std::string>{"signed in"});
  const std::vector<RecordedEnvelope> posted = service.envelopes();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_TRUE(posted[0].signOk);
  EXPECT_EQ(posted[0].data, ClientId());
}

}  // namespace
