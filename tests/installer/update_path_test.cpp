// The update path end to end: the installed program hears of a new version from the service
// stand-in, downloads this build's installer from it, checks its signature and starts it, and
// ends; the installer's wizard replaces the program and starts the new one from its last page.
#include <gtest/gtest.h>

#include <objbase.h>

#include "tests/installer/InstallerHarness.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TempFolder.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

// The middle of "立即更新" in the update window (402 x 322): under the title strip (48) and the
// description (164), 30 pixels down, between two equal spacers beside two 130-pixel buttons.
constexpr int kUpdateButtonX = 126;
constexpr int kUpdateButtonY = 261;

std::string ConfigAnswer(const std::string& version, const std::string& packUrl) {
  return R"({"resultCode":"200","resultData":{"sys_updateinfo":{"version":")" + version + R"(","packurl":")" +
         packUrl + R"(","updatedes":"new"}}})";
}

class UpdatePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    RemoveInstallation(DefaultInstallFolder());
    RegisterRuntime();
  }
  void TearDown() override {
    RemoveInstallation(DefaultInstallFolder());
    CoUninitialize();
  }
};

TEST_F(UpdatePathTest, TheProgramDownloadsAndStartsTheInstallerWhichStartsTheNewProgram) {
  const std::string installer = InstallerPath();
  ASSERT_FALSE(installer.empty());
  ServiceStandIn service(ServiceStandIn::ConfiguredPort());
  ASSERT_TRUE(service.ok());
  const std::string url = "http://127.0.0.1:" + std::to_string(ServiceStandIn::ConfiguredPort()) + "/update.exe";
  service.Serve("/update.exe", ReadFileBytes(installer));
  service.Script("GetConfig", ServiceStandIn::Json(ConfigAnswer("99.0.0.0", url)));

  ASSERT_EQ(RunToEnd("\"" + installer + "\" /S").exitCode, 0u);
  const std::string folder = DefaultInstallFolder();
  const std::string program = folder + "\\Morvane.exe";
  // A file of the installed version that the update must put right.
  ASSERT_TRUE(WriteFileBytes(folder + "\\licenses\\README.txt", "old"));

  const DWORD old = StartProgram(program);
  ASSERT_NE(old, 0u);
  HWND offer = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (offer = FindWindowA("UIUpdateWnd", nullptr)) && IsWindowVisible(offer); }, 30000));
  PumpFor(300);
  ClickAt(offer, kUpdateButtonX, kUpdateButtonY);

  // Downloaded, found ours and started: the program ends, the installer's wizard shows.
  ASSERT_TRUE(PumpUntil([&] { return !ProcessAlive(old); }, 60000)) << "the program did not end";
  // The new program should not be offered the same update again.
  service.Script("GetConfig", ServiceStandIn::Json(R"({"resultCode":"200","resultData":{}})"));
  int pages = 0;
  DWORD fresh = 0;
  const bool started = PumpUntil(
      [&] {
        if (MainWindow(&fresh) && fresh != old) return true;
        const HWND wizard = DownloadedInstallerWizard();
        const HWND next = wizard ? GetDlgItem(wizard, IDOK) : nullptr;
        if (next && IsWindowVisible(next) && IsWindowEnabled(next)) {
          PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(next));
          ++pages;
          PumpFor(700);
        }
        return false;
      },
      90000);
  ASSERT_TRUE(started) << "no new program after " << pages << " wizard pages";
  // Welcome, folder, then the finish page whose button starts the program.
  EXPECT_GE(pages, 3);
  EXPECT_EQ(ProcessesOf(program), std::vector<DWORD>{fresh});
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(MainWindow()); }, 20000));
  EXPECT_TRUE(ReadFileBytes(folder + "\\licenses\\README.txt") ==
              ReadFileBytes(PayloadFolder() + "\\licenses\\README.txt"));
}

}  // namespace
