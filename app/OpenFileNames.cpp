/*
 * Splits an open-file dialog's buffer into full paths: the text before the name offset, cut at its
 * first zero, becomes the folder with a trailing backslash, and each zero-ended name after it is
 * joined to that folder.
 */
#include "app/OpenFileNames.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kMaxFolderLength = 259;

}  // namespace

std::vector<std::string> SplitOpenFileNames(const char* buffer, size_t size, size_t nameOffset) {
  std::vector<std::string> paths;
  // An offset of zero, or one at or past the buffer's end, leaves no name to read, so the result
  // is empty.
  if (!buffer || nameOffset == 0 || nameOffset >= size) return paths;
  std::string folder(buffer, std::min(nameOffset, kMaxFolderLength));
  // A single choice leaves no zero between the folder and the name.
  const size_t folderEnd = folder.find('\0');
  if (folderEnd != std::string::npos) folder.resize(folderEnd);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  for (size_t at = nameOffset; at < size && buffer[at] != '\0';) {
    const char* name = buffer + at;
    const size_t length = strnlen(name, size - at);
    paths.push_back(folder + std::string(name, length));
    // This also steps over the name's zero: "a.pdf" at offset 10 has length 5, so the next name is
    // read from 16.
    at += length + 1;
  }
  return paths;
}
