/*
 * Reserves a uniquely named empty file in the temporary folder and deletes it when the object is
 * destroyed.
 */
#include "converter/job/ScratchFile.h"

#include <windows.h>

#include "converter/job/Files_win.h"

ScratchFile::ScratchFile(const std::string& extension) {
  char temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(MAX_PATH, temp);
  if (length == 0 || length > MAX_PATH) return;
  // The process id and the tick count keep instances apart; the attempt suffix covers collisions
  // within one tick.
  const std::string stem = std::string(temp) + "Tarnel-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(GetTickCount64());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = stem + "-" + std::to_string(attempt) + extension;
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY, nullptr);
    // Any failure tries the next suffix; after 100 attempts the path stays empty.
    if (file == INVALID_HANDLE_VALUE) continue;
    CloseHandle(file);
    m_path = path;
    return;
  }
}

ScratchFile::~ScratchFile() {
  if (!m_path.empty()) DeleteFileW(WidePath(m_path).c_str());
}
