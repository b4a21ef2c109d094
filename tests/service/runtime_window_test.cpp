// The runtime prerequisite over an owner window: the installer downloaded from a loopback server
// and run silently through its batch file, then the check of the registry again.
#include <gtest/gtest.h>

#include "service/ui/BackgroundDownload_win.h"
#include "tests/support/LoopbackHttpServer.h"
#include "service/ui/NetDownLoadWnd.h"
#include "tests/service/ServiceWindowTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

const char kRuntimeKey[] = "SOFTWARE\\Microsoft\\.NETFramework\\policy\\v4.0";

bool RuntimeKeyPresent() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRuntimeKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

class RuntimeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (RuntimeKeyPresent()) GTEST_SKIP() << "this Wine prefix has the runtime registered already";
    ownsKey = true;
    UseProgramSkin();
    ASSERT_TRUE(server.ok());
    ASSERT_TRUE(owner.Open()) << "error " << GetLastError();
  }
  void TearDown() override {
    // Only what a stand-in registered here goes; a prefix's own registration stays.
    if (ownsKey) RegDeleteKeyA(HKEY_LOCAL_MACHINE, kRuntimeKey);
    SetEnvironmentVariableA("LUMVEX_STANDIN_RUNTIME", nullptr);
  }

  // Runs the offer as timer 2046 does, watching the window meanwhile.
  bool RunOffer(const std::string& path) {
    RunSoon(owner, [&] {
      const HWND wnd = FindWindowOfClass("UINetDownLoadWnd");
      if (!wnd) return;
      char title[64] = {};
      GetWindowTextA(wnd, title, sizeof title);
      title_ = title;
      hasCloseButton = ControlOf(wnd, "closebtn") != nullptr;
      SendMessageA(wnd, WM_CLOSE, 0, 0);  // Alt+F4 and the like do not end it
      stillOpen = IsWindow(wnd) != FALSE;
    });
    return OfferRuntimeInstall(owner.GetHWND(), client, RuntimeKeyPresent, server.Url(path));
  }
  std::string Ran() { return ReadFileBytes(profile.DownloadFolder() + "\\installer-ran.txt"); }

  TestProfile profile;
  std::string installer = InstallerStandInBytes();
  LoopbackHttpServer server{[this](const HttpRequest& request) {
    HttpResponse response;
    response.contentType = "application/octet-stream";
    if (request.target == "/dotNetFx40_Full_x86_x64.exe") response.body = installer;
    else response.status = 404;
    return response;
  }};
  COwnerWindow owner;
  UtilsCurl::CHttpClient client;
  std::string title_;
  bool ownsKey = false;
  bool hasCloseButton = true;
  bool stillOpen = false;
};

TEST_F(RuntimeWindowTest, AnInstallerThatRegistersTheRuntimeLetsTheConverterStart) {
  ASSERT_FALSE(installer.empty());
  SetEnvironmentVariableA("LUMVEX_STANDIN_RUNTIME", "1");
  EXPECT_TRUE(RunOffer("/dotNetFx40_Full_x86_x64.exe"));
  EXPECT_EQ(title_, "windows组件下载");
  EXPECT_FALSE(hasCloseButton);
  EXPECT_TRUE(stillOpen);
  // Run silently, under the "安装中" indicator; the batch file is gone, the installer stays.
  EXPECT_EQ(Ran(), "args: /quiet /norestart\nloading shown\n");
  const std::vector<std::string> files = FilesIn(profile.DownloadFolder());
  EXPECT_EQ(files, (std::vector<std::string>{"installer-ran.txt", "NetFx20SP2_x86.exe"}));
  EXPECT_EQ(FindWindowOfClass("UILoadingWnd"), nullptr);
  EXPECT_TRUE(ToastTexts().empty());
  EXPECT_TRUE(IsWindowEnabled(owner.GetHWND()));
}

TEST_F(RuntimeWindowTest, AnInstallerThatLeavesNoRuntimeEndsWithTheInstallToast) {
  EXPECT_FALSE(RunOffer("/dotNetFx40_Full_x86_x64.exe"));
  EXPECT_EQ(Ran(), "args: /quiet /norestart\nloading shown\n");
  EXPECT_TRUE(WaitForToast("系统组件安装失败,请重启软件!"));
}

TEST_F(RuntimeWindowTest, AFailedDownloadEndsWithTheNetworkToast) {
  EXPECT_FALSE(RunOffer("/gone.exe"));
  EXPECT_TRUE(WaitForToast("系统组件下载失败,请检查网络!"));
  EXPECT_TRUE(Ran().empty());
  EXPECT_TRUE(FilesIn(profile.DownloadFolder()).empty());
}

}  // namespace
