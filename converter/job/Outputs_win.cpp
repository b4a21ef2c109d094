/*
 * Creates a job's output files and folders under fresh names from CandidatePath, recording each in
 * a process-wide ledger under one mutex. KeepOutputs empties the ledger so the outputs stay.
 * DiscardOutputs deletes the recorded files, removes the recorded folders in reverse creation
 * order, and then empties the ledger. A name that exists moves on to the next numbered attempt,
 * and any other failure ends the search at once.
 */
#include "converter/job/Outputs.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <mutex>
#include <vector>

#include "converter/job/Files_win.h"
#include "converter/job/OutputName.h"

namespace {

// One job per process, so one ledger per process; the time-out path clears it from another
// thread than the job's.
std::mutex g_lock;
// Wide paths used for deletion; g_fileNames holds the same entries at the same indices for
// CreatedFiles.
std::vector<std::wstring> g_files;
std::vector<std::string> g_fileNames;  // the same files as the job named them
std::vector<std::wstring> g_folders;

void RecordFile(const std::wstring& wide, const std::string& path) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_files.push_back(wide);
  g_fileNames.push_back(path);
}

void RecordFolder(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_folders.push_back(path);
}

// Different calls report an existing name with either of these codes.
bool NameTaken(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

}  // namespace

FILE* CreateOutputFile(const std::string& folder, const std::string& base,
                       const std::string& extension, std::string& path) {
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    path = CandidatePath(folder, base, extension, attempt);
    const std::wstring wide = WidePath(path);
    // Shared for deletion, so that a discard can remove a file the job still writes.
    HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (NameTaken(GetLastError())) continue;
      break;
    }
    // Recorded before wrapping, so if the descriptor or stream cannot be made, the empty file is
    // still removed on discard.
    RecordFile(wide, path);
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (descriptor == -1) {
      CloseHandle(handle);
      break;
    }
    if (FILE* file = _fdopen(descriptor, "wb")) return file;
    _close(descriptor);
    break;
  }
  // Every failure, including all kMaxNameAttempts names being taken, leaves path empty.
  path.clear();
  return nullptr;
}

std::string WriteOutputFile(const std::string& folder, const std::string& base,
                            const std::string& extension, const std::string& bytes) {
  std::string path;
  FILE* file = CreateOutputFile(folder, base, extension, path);
  if (!file) return std::string();
  // A short write or a failed close both yield empty, but the file stays recorded for a discard.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written ? path : std::string();
}

std::string MoveIntoOutput(const std::string& source, const std::string& folder,
                           const std::string& base, const std::string& extension) {
  const std::wstring from = WidePath(source);
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    const std::string path = CandidatePath(folder, base, extension, attempt);
    const std::wstring wide = WidePath(path);
    // Without replacing: a taken name fails and the next number is tried.
    if (MoveFileExW(from.c_str(), wide.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
      RecordFile(wide, path);
      return path;
    }
    if (!NameTaken(GetLastError())) break;
  }
  return std::string();
}

std::string CreateOutputFolder(const std::string& folder, const std::string& base) {
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    const std::string path = CandidatePath(folder, base, "", attempt);
    const std::wstring wide = WidePath(path);
    if (CreateDirectoryW(wide.c_str(), nullptr)) {
      RecordFolder(wide);
      return path;
    }
    if (!NameTaken(GetLastError())) break;
  }
  return std::string();
}

std::vector<std::string> CreatedFiles() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_fileNames;
}

// Called once the job finishes; the files stay on disk and only their records go.
void KeepOutputs() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_files.clear();
  g_fileNames.clear();
  g_folders.clear();
}

void DiscardOutputs() {
  std::lock_guard<std::mutex> lock(g_lock);
  for (const std::wstring& file : g_files) DeleteFileW(file.c_str());
  // Innermost folders were made last.
  for (auto folder = g_folders.rbegin(); folder != g_folders.rend(); ++folder)
    RemoveDirectoryW(folder->c_str());
  g_files.clear();
  g_fileNames.clear();
  g_folders.clear();
}
