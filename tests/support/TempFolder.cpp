/*
 * Makes a folder with a name no other test has taken under the system's temporary folder, and
 * deletes it with its contents when the object dies, unless an environment variable asks to keep
 * it. It also gives whole-file byte reads and writes to match.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <cstdio>

namespace {

// Depth first: real subfolders are recursed into. Folder links (reparse points) are only removed,
// so the walk never follows a link out of the tree.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      const std::string full = path + "\\" + name;
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        RemoveTree(full);
      } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryA(full.c_str());
      } else {
        // DeleteFileA refuses read-only files, so attributes are reset first.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(find, &fd));
    FindClose(find);
  }
  // Runs even when listing failed, so an empty folder is still removed.
  RemoveDirectoryA(path.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  // One counter for the whole process, and the process id keeps processes apart: the third folder
  // of process 4242 ends "_4242_3".
  static unsigned counter = 0;
  for (;;) {
    char name[MAX_PATH + 64];
    std::snprintf(name, sizeof name, "%slumvex_test_%lu_%u", base, GetCurrentProcessId(), ++counter);
    if (CreateDirectoryA(name, nullptr)) {
      m_path = name;
      return;
    }
    // A taken name just moves on to the next number. Any other failure leaves the path empty,
    // which the destructor skips.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return;
  }
}

TempFolder::~TempFolder() {
  // With no buffer, GetEnvironmentVariableA returns nonzero exactly when the variable is set.
  if (!m_path.empty() && !GetEnvironmentVariableA("LUMVEX_KEEP_TEST_FOLDERS", nullptr, 0))
    RemoveTree(m_path);
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close is checked too, since buffered bytes may fail only when flushed.
  return std::fclose(f) == 0 && ok;
}

std::string ReadFileBytes(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}
