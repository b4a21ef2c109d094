// The runtime prerequisite over an owner window: the installer downloaded from a loopback server,
// its signature checked (the runtime maker's, under a root the system trusts: a throwaway root
// trusted for the test), run silently through its batch file, then the check of the registry
// again; a download that fails the check is deleted unrun.
#include <gtest/gtest.h>

#include "service/ui/BackgroundDownload_win.h"
#include "platform/ProgramIdentity.h"
#include "tests/support/LoopbackHttpServer.h"
#include "service/ui/NetDownLoadWnd.h"
#include "tests/service/ServiceWindowTestSupport.h"
#include "tests/support/TrustedTestRoot_win.h"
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
    ASSERT_TRUE(root.ok()) << "the machine's root store does not take a test root";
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
  TrustedTestRoot root{ExeFolder() + "runtime-test-root.pem"};
  std::string installer = InstallerStandInBytes("installer_standin_runtime.exe");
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

// Whatever arrives that is not the runtime maker's own signed program is deleted, never run, and
// the window ends as after a failed download.
TEST_F(RuntimeWindowTest, AnInstallerThatFailsTheSignatureCheckIsDeletedUnrun) {
  std::string altered = installer;
  altered[0x400] ^= 1;  // a byte of the first section, after signing
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unsigned", InstallerStandInBytes("installer_standin.exe")},
      {"self-signed, claiming the maker's name", InstallerStandInBytes("installer_standin_runtime_forger.exe")},
      {"another organisation under a trusted root", InstallerStandInBytes("installer_standin_runtime_stranger.exe")},
      {"signed by our update key", InstallerStandInBytes("installer_standin_signed.exe")},
      {"altered after signing", altered},
      {"not a program", "MZ but nothing more"},
  };
  SetEnvironmentVariableA("LUMVEX_STANDIN_RUNTIME", "1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.bytes.size(), 0u);
    installer = c.bytes;
    EXPECT_FALSE(RunOffer("/dotNetFx40_Full_x86_x64.exe"));
    EXPECT_TRUE(WaitForToast("系统组件下载失败,请检查网络!"));
    EXPECT_TRUE(Ran().empty());
    EXPECT_TRUE(FilesIn(profile.DownloadFolder()).empty());
    EXPECT_FALSE(RuntimeKeyPresent());
  }
}

TEST_F(RuntimeWindowTest, AFailedDownloadEndsWithTheNetworkToast) {
  EXPECT_FALSE(RunOffer("/gone.exe"));
  EXPECT_TRUE(WaitForToast("系统组件下载失败,请检查网络!"));
  EXPECT_TRUE(Ran().empty());
  EXPECT_TRUE(FilesIn(profile.DownloadFolder()).empty());
}

}  // namespace
