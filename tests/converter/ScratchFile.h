// Files the writers under test write into, read back whole, and the entries of a ZIP archive
// held in memory, read through minizip's reading side.
#pragma once

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

// A file the writer writes into, read back whole when it is done.
class ScratchFile {
 public:
  ScratchFile() : m_file(std::tmpfile()) {}
  ~ScratchFile() {
    if (m_file) std::fclose(m_file);
  }
  FILE* get() const { return m_file; }
  std::string Bytes() const {
    std::fflush(m_file);
    std::rewind(m_file);
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) bytes.append(buffer, n);
    return bytes;
  }

 private:
  FILE* m_file;
};

// The entries of a ZIP archive held in memory, through minizip's reading side.
struct MemoryZip {
  std::string bytes;
  size_t position = 0;
};

inline std::map<std::string, std::string> Unzip(const std::string& bytes) {
  MemoryZip zip{bytes};
  zlib_filefunc_def io = {};
  io.zopen_file = [](voidpf opaque, const char*, int) -> voidpf { return opaque; };
  io.zread_file = [](voidpf, voidpf stream, void* buffer, uLong size) -> uLong {
    auto* z = static_cast<MemoryZip*>(stream);
    const size_t n = std::min<size_t>(size, z->bytes.size() - z->position);
    std::memcpy(buffer, z->bytes.data() + z->position, n);
    z->position += n;
    return static_cast<uLong>(n);
  };
  io.ztell_file = [](voidpf, voidpf stream) -> long {
    return static_cast<long>(static_cast<MemoryZip*>(stream)->position);
  };
  io.zseek_file = [](voidpf, voidpf stream, uLong offset, int origin) -> long {
    auto* z = static_cast<MemoryZip*>(stream);
    const size_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? z->position
                        : origin == ZLIB_FILEFUNC_SEEK_END ? z->bytes.size() : 0;
    z->position = base + offset;
    return 0;
  };
  io.zclose_file = [](voidpf, voidpf) -> int { return 0; };
  io.zerror_file = [](voidpf, voidpf) -> int { return 0; };
  io.opaque = &zip;
  std::map<std::string, std::string> entries;
  unzFile file = unzOpen2("memory", &io);
  if (!file) return entries;
  for (int status = unzGoToFirstFile(file); status == UNZ_OK; status = unzGoToNextFile(file)) {
    char name[256];
    unz_file_info info;
    unzGetCurrentFileInfo(file, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    std::string data(info.uncompressed_size, '\0');
    unzOpenCurrentFile(file);
    if (!data.empty()) unzReadCurrentFile(file, &data[0], static_cast<unsigned>(data.size()));
    unzCloseCurrentFile(file);
    entries[name] = data;
  }
  unzClose(file);
  return entries;
}
