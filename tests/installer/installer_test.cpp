// The installer of this build under Wine, in a prefix of its own: a silent install puts down the
// staged files byte for byte with their shortcuts and uninstall entry, and the installed program
// starts with its converter; a second install replaces a running program; a folder of Chinese
// characters and spaces works; a program that will not close stops the installer with its exit
// code; the uninstaller removes everything but the user's data.
#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "tests/installer/InstallerHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    installer = InstallerPath();
    ASSERT_FALSE(installer.empty()) << "no installer in bin\\installer";
    RemoveInstallation(DefaultInstallFolder());
    RemoveInstallation(kChineseFolder);
    RegisterRuntime();
  }
  void TearDown() override {
    RemoveInstallation(DefaultInstallFolder());
    RemoveInstallation(kChineseFolder);
    CoUninitialize();
  }

  // A silent install; NSIS wants /D= last and unquoted, spaces and all.
  RunResult Install(const std::string& folder = "") {
    std::string line = "\"" + installer + "\" /S";
    if (!folder.empty()) line += " /D=" + folder;
    const RunResult run = RunToEnd(line);
    std::cout << "install: exit " << run.exitCode << " in " << run.ms << " ms" << std::endl;
    return run;
  }

  // The uninstaller copies itself away and returns at once; it is done when the folder is gone.
  long long Uninstall(const std::string& folder) {
    const RunResult run = RunToEnd("\"" + folder + "\\uninst.exe\" /S");
    EXPECT_TRUE(run.started);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(PumpUntil([&] { return !FolderExists(folder); }, 60000)) << folder;
    const long long ms = run.ms + (GetTickCount() - start);
    std::cout << "uninstall: " << ms << " ms" << std::endl;
    return ms;
  }

  void ExpectPayloadIn(const std::string& folder) {
    std::vector<std::string> expected = FilesBelow(PayloadFolder());
    ASSERT_FALSE(expected.empty());
    expected.push_back("uninst.exe");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesBelow(folder), expected);
    for (const std::string& file : FilesBelow(PayloadFolder()))
      EXPECT_TRUE(ReadFileBytes(folder + "\\" + file) == ReadFileBytes(PayloadFolder() + "\\" + file)) << file;
  }

  // Starts the installed program and waits for its window and its converter.
  DWORD StartInstalled(const std::string& folder) {
    const DWORD process = StartProgram(folder + "\\Morvane.exe");
    EXPECT_NE(process, 0u);
    DWORD owner = 0;
    EXPECT_TRUE(PumpUntil([&] { return MainWindow(&owner) && owner == process && IsWindowVisible(MainWindow()); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return !ProcessesOf(folder + "\\Tarnel.exe").empty(); }, 20000))
        << "the converter did not start";
    return process;
  }

  static constexpr char kChineseFolder[] = "C:\\Program Files\\文档 转换 工具";
  std::string installer;
};

TEST_F(InstallerTest, SilentInstallRunsTheProgramAndTheUninstallerLeavesOnlyTheUsersData) {
  const RunResult run = Install();
  ASSERT_TRUE(run.started);
  ASSERT_EQ(run.exitCode, 0u);
  const std::string folder = DefaultInstallFolder();
  ExpectPayloadIn(folder);

  const std::string program = folder + "\\Morvane.exe";
  EXPECT_EQ(ShortcutTarget(StartMenuShortcut()), program);
  EXPECT_EQ(ShortcutTarget(DesktopShortcut()), program);
  EXPECT_EQ(ShortcutTarget(UninstallShortcut()), folder + "\\uninst.exe");
  EXPECT_EQ(ShortcutTarget(LicencesShortcut()), folder + "\\licenses");

  const RegistryValues entry = UninstallEntry();
  EXPECT_EQ(entry["DisplayName"], kProduct);
  EXPECT_EQ(entry["DisplayVersion"], LUMVEX_VERSION_TEXT);
  EXPECT_FALSE(entry["Publisher"].empty());
  EXPECT_EQ(entry["InstallLocation"], folder);
  EXPECT_EQ(entry["DisplayIcon"], program + ",0");
  EXPECT_EQ(entry["UninstallString"], "\"" + folder + "\\uninst.exe\"");
  EXPECT_EQ(entry["QuietUninstallString"], "\"" + folder + "\\uninst.exe\" /S");
  // The size in KB: the program with its converter and runtime is a few megabytes.
  const long size = std::atol(entry["EstimatedSize"].c_str());
  EXPECT_GT(size, 1000);
  EXPECT_LT(size, 200000);

  // The program from its shortcut's target, with its window and its converter.
  const std::string target = ShortcutTarget(StartMenuShortcut());
  const DWORD process = StartInstalled(target.substr(0, target.rfind('\\')));
  PostMessageA(MainWindow(), WM_CLOSE, 6, 0);
  EXPECT_TRUE(PumpUntil([&] { return !ProcessAlive(process); }, 20000));
  char profile[MAX_PATH] = {};
  GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
  const std::string dataFolder = std::string(profile) + "\\LumvexConverter";
  ASSERT_TRUE(FolderExists(dataFolder));
  const std::vector<std::string> data = FilesBelow(dataFolder);

  Uninstall(folder);
  EXPECT_FALSE(FileExists(StartMenuShortcut()));
  EXPECT_FALSE(FileExists(LicencesShortcut()));
  EXPECT_FALSE(FolderExists(StartMenuShortcut().substr(0, StartMenuShortcut().rfind('\\'))));
  EXPECT_FALSE(FileExists(DesktopShortcut()));
  EXPECT_TRUE(UninstallEntry().empty());
  EXPECT_EQ(FilesBelow(dataFolder), data);
}

TEST_F(InstallerTest, InstallOverARunningProgramClosesItAndReplacesItsFiles) {
  ASSERT_EQ(Install().exitCode, 0u);
  const std::string folder = DefaultInstallFolder();
  const DWORD process = StartInstalled(folder);
  // A file of the earlier installation that the new one must put right.
  ASSERT_TRUE(WriteFileBytes(folder + "\\licenses\\README.txt", "changed"));

  const RunResult again = Install();
  EXPECT_EQ(again.exitCode, 0u);
  EXPECT_FALSE(ProcessAlive(process));
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_TRUE(ProcessesOf(folder + "\\Tarnel.exe").empty());
  ExpectPayloadIn(folder);
  Uninstall(folder);
}

TEST_F(InstallerTest, InstallsIntoAFolderOfChineseCharactersAndSpacesAndUninstallsOverTheRunningProgram) {
  ASSERT_EQ(Install(kChineseFolder).exitCode, 0u);
  ExpectPayloadIn(kChineseFolder);
  EXPECT_FALSE(FolderExists(DefaultInstallFolder()));
  EXPECT_EQ(UninstallEntry()["InstallLocation"], kChineseFolder);
  EXPECT_EQ(ShortcutTarget(DesktopShortcut()), std::string(kChineseFolder) + "\\Morvane.exe");

  const DWORD process = StartInstalled(kChineseFolder);
  Uninstall(kChineseFolder);
  EXPECT_FALSE(ProcessAlive(process));
  EXPECT_TRUE(UninstallEntry().empty());
  EXPECT_FALSE(FileExists(DesktopShortcut()));
}

// A window of the program's class that ignores every close.
LRESULT CALLBACK StubbornWindow(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) return 0;
  return DefWindowProcA(wnd, msg, wParam, lParam);
}

TEST_F(InstallerTest, AProgramThatWillNotCloseStopsTheInstallerWithItsExitCode) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = StubbornWindow;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "CMorvaneWnd";
  ASSERT_TRUE(RegisterClassA(&windowClass));
  HWND stubborn = CreateWindowA("CMorvaneWnd", kProduct, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(stubborn, nullptr);

  const RunResult run = Install();
  EXPECT_EQ(run.exitCode, kExitProgramRunning);
  EXPECT_GE(run.ms, 9000);  // it waited its ten seconds
  EXPECT_TRUE(IsWindow(stubborn));
  EXPECT_FALSE(FileExists(DefaultInstallFolder() + "\\Morvane.exe"));
  EXPECT_TRUE(UninstallEntry().empty());
  DestroyWindow(stubborn);
  UnregisterClassA("CMorvaneWnd", GetModuleHandleA(nullptr));
}

}  // namespace
