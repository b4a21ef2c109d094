// A file of the converter's own in the temporary folder, for a library that writes only to a
// file it opens by name. The name is reserved when made and the file removed when this goes.
#pragma once

#include <string>

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& extension);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  // The ANSI path; empty when no file could be made.
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};
