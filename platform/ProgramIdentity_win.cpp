/*
 * Reports the running program's path, file name, folder and product version. The path comes from a
 * growing buffer, and the version comes from the file's fixed version resource.
 */
#include "platform/ProgramIdentity.h"

#include <windows.h>

#include <vector>

#include "platform/TextFormat.h"
#include "platform/TextHelpers.h"

std::string ExePath() {
  // A path that fills the buffer may have been cut, so the buffer grows until it fits.
  for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
    std::vector<char> buffer(size);
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
    if (length == 0) return std::string();
    // A length equal to the buffer size means the path was cut, so only a shorter result is
    // complete.
    if (length < size) return std::string(buffer.data(), length);
  }
  return std::string();
}

std::string ExeFileName() { return FileNameOf(ExePath()); }

std::string ExeFolder() { return FolderOf(ExePath(), true); }

std::string ProductVersionOf(const std::string& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  if (size == 0) return std::string();
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return std::string();
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  // The root query "\\" yields VS_FIXEDFILEINFO. A block shorter than that structure is rejected
  // before any of its fields are read.
  if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
      !fixed || fixedSize < sizeof *fixed)
    return std::string();
  return FormatText("%ld.%ld.%ld.%ld", static_cast<long>(HIWORD(fixed->dwProductVersionMS)),
                    static_cast<long>(LOWORD(fixed->dwProductVersionMS)),
                    static_cast<long>(HIWORD(fixed->dwProductVersionLS)),
                    static_cast<long>(LOWORD(fixed->dwProductVersionLS)));
}

std::string ProgramVersion() { return ProductVersionOf(ExePath()); }
