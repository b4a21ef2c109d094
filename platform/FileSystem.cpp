/*
 * Small file helpers: an extension test against a semicolon-terminated list, and whole-file read
 * and write through C stdio.
 */
#include "platform/FileSystem.h"

#include "platform/TextHelpers.h"

bool MatchesExtensionList(const std::string& name, const std::string& patterns) {
  if (patterns == "*") return true;
  // Patterns must read like ".pdf;.doc;", and the last entry needs its semicolon too.
  return patterns.find("." + ExtensionOf(name) + ";") != std::string::npos;
}

long long ReadWholeFile(const std::string& path, std::string& out) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return -1;
  std::string bytes;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
  if (std::ferror(file.get())) return -1;
  // `out` changes only after a complete read; a failed open or a read error leaves its old
  // content.
  out.swap(bytes);
  return static_cast<long long>(out.size());
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::FILE* raw = std::fopen(path.c_str(), "wb");
  if (!raw) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), raw) == bytes.size();
  // Closing flushes the last block, so a full disk shows up here.
  return std::fclose(raw) == 0 && written;
}
