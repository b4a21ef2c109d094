// The update offer over an owner window, downloading from a loopback server: a download the user
// cuts off, the next one that cleans up after it, completes and starts the installer; installers
// not signed by the program's built-in signer are deleted and not run.
#include <gtest/gtest.h>

#include <algorithm>

#include "service/ui/BackgroundDownload_win.h"
#include "tests/support/LoopbackHttpServer.h"
#include "toolkit/controls/Progress.h"
#include "tests/service/ServiceWindowTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "service/ui/UpdateWnd.h"

namespace {

// The text of the box that tells of a refused installer; the box is answered once it shows.
std::string g_refusal;
void CALLBACK AnswerRefusal(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = FindWindowOfClass("UIMessageBoxTip");
  if (!box) return;
  KillTimer(nullptr, timer);
  if (CControl* text = ControlOf(box, "msg_text")) g_refusal = text->GetText();
  ClickControl(box, "btn_ok");
}

class UpdateWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramSkin();
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
  }
  void TearDown() override {
    // A download cut off ends on its own; the folder goes only once it has.
    PumpUntil([] { return CBackgroundDownload::LiveCount() == 0; }, 20000);
  }

  RemoteConfig Offer(const std::string& path) {
    return {"", "1.0.0.2", server.Url(path), "新版本：\n1. 更快的转换\n2. 修正了已知问题"};
  }
  // Runs the offer; `act` runs inside it once the window shows.
  bool RunOffer(const RemoteConfig& config, std::function<void(HWND)> act) {
    RunSoon(owner, [&] {
      const HWND wnd = FindWindowOfClass("UIUpdateWnd");
      if (wnd) act(wnd);
    });
    return OfferUpdate(owner.GetHWND(), config, client, "1.0.0.1");
  }

  TestProfile profile;
  std::string installer = InstallerStandInBytes();
  std::string served;
  LoopbackHttpServer server{[this](const HttpRequest& request) {
    HttpResponse response;
    response.contentType = "application/octet-stream";
    if (request.target == "/slow.exe") {
      // Half at once, then a pause the test closes the window in.
      response.body.assign(400000, 'x');
      response.pauseAfter = 200000;
      response.pauseMs = 1500;
    } else if (request.target == "/setup.exe") {
      response.body = installer;
    } else if (request.target == "/served.exe") {
      response.body = served;
    } else {
      response.status = 404;
    }
    return response;
  }};
  COwnerWindow owner;
  UtilsCurl::CHttpClient client;
};

TEST_F(UpdateWindowTest, NoWindowForAVersionThatIsTheSameOrUnknown) {
  RemoteConfig config = Offer("/setup.exe");
  config.m_strNewVersion = "1.0.0.1";
  EXPECT_FALSE(OfferUpdate(owner.GetHWND(), config, client, "1.0.0.1"));
  config.m_strNewVersion = "";
  EXPECT_FALSE(OfferUpdate(owner.GetHWND(), config, client, "1.0.0.1"));
  config.m_strNewVersion = "1.0.0.2";
  EXPECT_FALSE(OfferUpdate(owner.GetHWND(), config, client, ""));
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateWindowTest, ACutOffDownloadLeavesItsPartForTheNextOneToRemove) {
  ASSERT_FALSE(installer.empty());
  const std::string folder = profile.DownloadFolder();
  std::string description;
  const bool started = RunOffer(Offer("/slow.exe"), [&](HWND wnd) {
    description = ControlOf(wnd, "edit_updatetxt")->GetText();
    EXPECT_FALSE(ControlOf(wnd, "vl_update")->IsVisible());
    ClickControl(wnd, "btn_update");
    EXPECT_FALSE(ControlOf(wnd, "hl_tip")->IsVisible());
    EXPECT_TRUE(ControlOf(wnd, "vl_update")->IsVisible());
    // Half has arrived: the window shows 50% (truncated percentages). "下次再说" went with the
    // buttons; the close button is the way out now.
    auto* bar = static_cast<CProgress*>(ControlOf(wnd, "progress_update"));
    EXPECT_TRUE(PumpUntil([&] { return bar->GetValue() == 50; }, 10000));
    EXPECT_EQ(ControlOf(wnd, "text_progress")->GetText(), "50%");
    ClickControl(wnd, "closebtn");
  });
  EXPECT_FALSE(started);
  EXPECT_EQ(description, "新版本：\n1. 更快的转换\n2. 修正了已知问题");
  ASSERT_TRUE(PumpUntil([] { return CBackgroundDownload::LiveCount() == 0; }, 20000));
  std::vector<std::string> files = FilesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  const std::string partial = ReadFileBytes(folder + "\\" + files[0]);
  EXPECT_GE(partial.size(), 200000u);
  EXPECT_LT(partial.size(), 400000u);
  EXPECT_EQ(files[0].rfind("LumvexPDF转换器_", 0), 0u);

  // The next offer removes the part and any other installer before it downloads; once complete,
  // the window closes, the installer starts and the caller is told to leave.
  ASSERT_TRUE(WriteFileBytes(folder + "\\stale.exe", "old"));
  ASSERT_TRUE(WriteFileBytes(folder + "\\keep.txt", "not an installer"));
  EXPECT_TRUE(RunOffer(Offer("/setup.exe"), [](HWND wnd) { ClickControl(wnd, "btn_update"); }));
  EXPECT_EQ(FindWindowOfClass("UIUpdateWnd"), nullptr);
  EXPECT_TRUE(PumpUntil([&] { return !ReadFileBytes(folder + "\\installer-ran.txt").empty(); }, 20000));
  EXPECT_EQ(ReadFileBytes(folder + "\\installer-ran.txt").rfind("args:\n", 0), 0u);
  files = FilesIn(folder);
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 3u);
  EXPECT_TRUE(ReadFileBytes(folder + "\\" + files[0]) == installer) << files[0];
  EXPECT_EQ(files[1], "installer-ran.txt");
  EXPECT_EQ(files[2], "keep.txt");
}

TEST_F(UpdateWindowTest, AnInstallerNotSignedByOurSignerIsDeletedAndNotRun) {
  ASSERT_FALSE(installer.empty());
  std::string altered = installer;
  altered[altered.size() / 2] ^= 1;  // in the program's code, far from its signature
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unsigned", InstallerStandInBytes("installer_standin.exe")},
      {"signed with another key", InstallerStandInBytes("installer_standin_other.exe")},
      {"altered after signing", altered},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.bytes.empty()) << c.what;
    served = c.bytes;
    g_refusal.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerRefusal);
    EXPECT_FALSE(RunOffer(Offer("/served.exe"), [](HWND wnd) { ClickControl(wnd, "btn_update"); })) << c.what;
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_refusal, "下载的安装程序未通过签名校验，已删除。请稍后重试。") << c.what;
    PumpFor(300);
    EXPECT_TRUE(FilesIn(profile.DownloadFolder()).empty()) << c.what;
  }
}

TEST_F(UpdateWindowTest, AFailedDownloadKeepsTheWindowUntilTheUserClosesIt) {
  const bool started = RunOffer(Offer("/missing.exe"), [&](HWND wnd) {
    ClickControl(wnd, "btn_update");
    EXPECT_TRUE(PumpUntil([] { return CBackgroundDownload::LiveCount() == 0; }, 20000));
    PumpFor(100);
    EXPECT_TRUE(IsWindow(wnd));
    EXPECT_EQ(ControlOf(wnd, "text_progress")->GetText(), "0%");
    ClickControl(wnd, "closebtn");
  });
  EXPECT_FALSE(started);
  EXPECT_TRUE(FilesIn(profile.DownloadFolder()).empty());
}

}  // namespace
