// A ZIP archive written entry by entry into an open file, through minizip. The file stays the
// caller's: it is neither opened nor closed here.
#pragma once

#include <cstdio>
#include <string>

class ZipFile {
 public:
  explicit ZipFile(FILE* file);
  ~ZipFile();  // closes an archive the caller did not close (a failed job discards it)
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;

  // Adds an entry: deflated, or stored as it is (for data that is compressed already).
  // False when it cannot be written.
  [[nodiscard]] bool Add(const std::string& name, const std::string& data, bool deflate = true);
  // Writes the central directory; false when it cannot be written.
  [[nodiscard]] bool Close();

 private:
  void* m_zip = nullptr;
};
