// What the installer tests look at: the installer of this build and the files it carries, the
// places an installation reaches (install folder, shortcuts, uninstall entry), the program's main
// window and processes, and running a program to its end while this thread keeps pumping.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

constexpr char kProduct[] = "LumvexPDF转换器";
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LumvexPDF转换器";
// The installer's exit code when the program kept running.
constexpr DWORD kExitProgramRunning = 3;

// bin\installer: this build's installer (signed with the test signer) and the staged files.
std::string InstallerPath();
std::string PayloadFolder();
// The files below `folder`, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const std::string& folder);

std::string ProgramFilesFolder();
std::string DefaultInstallFolder();
std::string StartMenuShortcut();
std::string UninstallShortcut();
// The Start-menu entry that opens the licences folder.
std::string LicencesShortcut();
std::string DesktopShortcut();
// Where a shortcut leads; empty when it cannot be read.
std::string ShortcutTarget(const std::string& link);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// The uninstall entry's values (REG_SZ and REG_DWORD, the latter as decimal text); empty when the
// entry is missing.
struct RegistryValues {
  std::vector<std::pair<std::string, std::string>> values;
  std::string operator[](const std::string& name) const;
  bool empty() const { return values.empty(); }
};
RegistryValues UninstallEntry();

// Runs a command line to its end (pumping messages meanwhile); its exit code and how long it took.
struct RunResult {
  bool started = false;
  DWORD exitCode = 0;
  long long ms = 0;
};
RunResult RunToEnd(const std::string& commandLine, int timeoutMs = 120000);
// Starts a program and leaves it running; its process id, 0 on failure.
DWORD StartProgram(const std::string& path);

// The main window of the program, and the process it belongs to.
HWND MainWindow(DWORD* process = nullptr);
bool ProcessAlive(DWORD process);
// The ids of the running processes whose program is `path` (compared case-insensitively).
std::vector<DWORD> ProcessesOf(const std::string& path);

// The wizard of an installer the program downloaded ("LumvexPDF转换器_<hex>.exe"); null when none
// shows.
HWND DownloadedInstallerWizard();

// Registers the converter's runtime, so that the program starts its converter at once.
void RegisterRuntime();
// Removes whatever an earlier, broken run left: install folders, shortcuts, the uninstall entry.
void RemoveInstallation(const std::string& folder);
