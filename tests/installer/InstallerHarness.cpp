/*
 * Implements the installer test helpers with Win32 calls: the installer and its staged payload are
 * found beside the test executable, and the places an installation reaches are built from shell
 * known folders. Shortcuts are read through the shell link COM object and the uninstall entry
 * through the registry; processes and windows are started, found and watched. RunToEnd and
 * RemoveInstallation keep this thread's messages pumping through PumpUntil while they wait.
 * ShortcutTarget needs COM initialised on the calling thread, as CoCreateInstance does.
 */
#include "tests/installer/InstallerHarness.h"

#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>

#include "platform/ProgramIdentity.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

// On failure the zeroed buffer gives an empty string, so callers then build paths that begin with
// a backslash.
std::string KnownFolder(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

// Recurses depth first and appends each file's path relative to the starting folder, parts joined
// by "\\". Folders themselves are never appended, so an empty subfolder leaves no entry. The order
// is whatever FindNextFileA reports.
void CollectBelow(const std::string& folder, const std::string& prefix, std::vector<std::string>& out) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    // FindFirstFileA lists "." and ".." in each folder; recursing into them would never end.
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CollectBelow(folder + "\\" + name, prefix + name + "\\", out);
    else
      out.push_back(prefix + name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Files go first, because RemoveDirectoryA removes only empty folders. Folders are then derived
// from the file paths alone, so a subfolder holding no file at any depth is never removed, and the
// last RemoveDirectoryA on the top folder then fails.
void DeleteTree(const std::string& folder) {
  std::vector<std::string> files;
  CollectBelow(folder, "", files);
  for (const std::string& file : files) DeleteFileA((folder + "\\" + file).c_str());
  // Deepest folders first: longer paths sort after their parents.
  std::vector<std::string> folders;
  // Each backslash in a file path gives one prefix: "a\\b\\c.txt" yields "a" and "a\\b". A folder
  // shared by several files is listed once per file, and the repeated RemoveDirectoryA calls
  // simply fail.
  for (const std::string& file : files)
    for (std::size_t at = file.find('\\'); at != std::string::npos; at = file.find('\\', at + 1))
      folders.push_back(file.substr(0, at));
  std::sort(folders.rbegin(), folders.rend());
  for (const std::string& sub : folders) RemoveDirectoryA((folder + "\\" + sub).c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

// Returns the first *.exe that FindFirstFileA reports; when several lie there, which one is
// returned depends on the file system. Empty when there is none.
std::string InstallerPath() {
  WIN32_FIND_DATAA found;
  const std::string folder = ExeFolder() + "installer\\";
  HANDLE search = FindFirstFileA((folder + "*.exe").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return "";
  FindClose(search);
  return folder + found.cFileName;
}

// Chosen at compile time, so an x64 test build compares against the x64 payload.
std::string PayloadFolder() {
#ifdef _WIN64
  return ExeFolder() + "installer\\payload-x64";
#else
  return ExeFolder() + "installer\\payload-x86";
#endif
}

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  CollectBelow(folder, "", files);
  std::sort(files.begin(), files.end());
  return files;
}

std::string ProgramFilesFolder() { return KnownFolder(CSIDL_PROGRAM_FILES); }
std::string DefaultInstallFolder() { return ProgramFilesFolder() + "\\" + kProduct; }
std::string StartMenuShortcut() {
  return KnownFolder(CSIDL_COMMON_PROGRAMS) + "\\" + kProduct + "\\" + kProduct + ".lnk";
}
std::string UninstallShortcut() {
  return KnownFolder(CSIDL_COMMON_PROGRAMS) + "\\" + kProduct + "\\卸载" + kProduct + ".lnk";
}
std::string LicencesShortcut() {
  return KnownFolder(CSIDL_COMMON_PROGRAMS) + "\\" + kProduct + "\\许可协议.lnk";
}
std::string DesktopShortcut() { return KnownFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\" + kProduct + ".lnk"; }

// IPersistFile::Load takes a wide path, so the ANSI path is widened with the system code page
// first. Any failing step leaves the result empty; targets longer than MAX_PATH do not fit the
// buffer.
std::string ShortcutTarget(const std::string& link) {
  std::string target;
  IShellLinkA* shellLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shellLink))))
    return target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
    char path[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(wide, STGM_READ)) && SUCCEEDED(shellLink->GetPath(path, MAX_PATH, nullptr, 0)))
      target = path;
    file->Release();
  }
  shellLink->Release();
  return target;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A linear search where the first value of that name wins; a missing name and an empty value both
// give "".
std::string RegistryValues::operator[](const std::string& name) const {
  for (const auto& value : values)
    if (value.first == name) return value.second;
  return "";
}

// Enumeration stops at the first error from RegEnumValueA, which includes the end of the list and
// also a value whose name or data does not fit the buffers. dataSize is one less than the buffer,
// so string data that fills it still ends at the zero left by the initialiser.
RegistryValues UninstallEntry() {
  RegistryValues entry;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return entry;
  for (DWORD i = 0;; ++i) {
    char name[256] = {};
    DWORD nameSize = sizeof name;
    DWORD type = 0;
    BYTE data[2048] = {};
    DWORD dataSize = sizeof data - 1;
    if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    // A REG_DWORD is read from the first four bytes, e.g. 5120 becomes "5120"; every other type is
    // taken as text.
    if (type == REG_DWORD)
      entry.values.emplace_back(name, std::to_string(*reinterpret_cast<DWORD*>(data)));
    else
      entry.values.emplace_back(name, reinterpret_cast<char*>(data));
  }
  RegCloseKey(key);
  return entry;
}

RunResult RunToEnd(const std::string& commandLine, int timeoutMs) {
  RunResult result;
  std::string line = commandLine;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const auto start = std::chrono::steady_clock::now();
  // CreateProcessA may modify the command line buffer, which is why it gets the writable copy in
  // `line`.
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return result;
  // When creation fails, the result keeps started false, exitCode 0 and ms 0.
  result.started = true;
  // The installer may send our own windows a message: keep them answering while it runs.
  PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
  // ms is counted from before the process was created. On timeout the process is left running and
  // GetExitCodeProcess reports STILL_ACTIVE.
  result.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  if (!GetExitCodeProcess(process.hProcess, &result.exitCode)) result.exitCode = ~0u;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

DWORD StartProgram(const std::string& path) {
  // Quoted so that a folder with spaces is read as one path.
  std::string line = "\"" + path + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 0;
  // Both handles are closed at once; the returned id names the process only while it runs.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return process.dwProcessId;
}

// Found by window class alone, so a window of that class registered by the test itself counts too.
HWND MainWindow(DWORD* process) {
  const HWND wnd = FindWindowA("CMorvaneWnd", nullptr);
  if (process) {
    *process = 0;
    if (wnd) GetWindowThreadProcessId(wnd, process);
  }
  return wnd;
}

// A process that cannot be opened counts as ended; WAIT_TIMEOUT means its handle is not yet
// signalled.
bool ProcessAlive(DWORD process) {
  HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
  if (!handle) return false;
  const bool alive = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
  CloseHandle(handle);
  return alive;
}

namespace {

std::string ImageOf(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return "";
  char image[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameA(process, 0, image, &size)) image[0] = 0;
  CloseHandle(process);
  return image;
}

// EnumWindows callback that takes a visible "#32770" dialog whose process image path contains "\\"
// + kProduct + "_". It stores that window through `found` and returns FALSE to end the
// enumeration.
BOOL CALLBACK FindWizard(HWND wnd, LPARAM found) {
  char name[32] = {};
  GetClassNameA(wnd, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(wnd)) return TRUE;
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  const std::string image = ImageOf(process);
  if (image.find(std::string("\\") + kProduct + "_") == std::string::npos) return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}

}  // namespace

// Processes whose image cannot be read give an empty path and never match.
std::vector<DWORD> ProcessesOf(const std::string& path) {
  std::vector<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(ImageOf(entry.th32ProcessID).c_str(), path.c_str()) == 0) found.push_back(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return found;
}

HWND DownloadedInstallerWizard() {
  HWND found = nullptr;
  EnumWindows(FindWizard, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Only creates the key; an existing key is opened and closed unchanged.
void RegisterRuntime() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\.NETFramework\\policy\\v4.0", 0, nullptr, 0,
                      KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS)
    RegCloseKey(key);
}

void RemoveInstallation(const std::string& folder) {
  DWORD process = 0;
  // Up to three rounds, each posting WM_CLOSE and pumping up to ten seconds for the process to
  // end; if it still runs after the third, deletion goes ahead anyway.
  for (int tries = 0; tries < 3 && MainWindow(&process); ++tries) {
    PostMessageA(MainWindow(), WM_CLOSE, 6, 0);
    PumpUntil([&] { return !ProcessAlive(process); }, 10000);
  }
  DeleteTree(folder);
  DeleteFileA(StartMenuShortcut().c_str());
  DeleteFileA(UninstallShortcut().c_str());
  DeleteFileA(LicencesShortcut().c_str());
  DeleteFileA(DesktopShortcut().c_str());
  // The Start-menu folder is the shortcut's path up to its last backslash; RemoveDirectoryA
  // removes it only when it is empty.
  RemoveDirectoryA(StartMenuShortcut().substr(0, StartMenuShortcut().rfind('\\')).c_str());
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
}
