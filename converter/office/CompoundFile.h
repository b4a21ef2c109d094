// Reading the compound files that the older Office formats (.doc, .xls, .ppt) and password-
// protected Office Open XML files are stored in: a small file system of sectors inside one file,
// with a table of sector chains and a directory of named streams. Only what the converter looks
// at is read: the names of the top-level streams and, on request, the start of one of them.
// Every offset and chain comes from the file and is checked, so a damaged or hostile file
// yields nothing rather than a crash or an endless walk.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads `size` bytes at `offset` of the file into `out`; false when the file is shorter.
using ByteSource = std::function<bool(uint64_t offset, size_t size, char* out)>;

class CompoundFile {
 public:
  // Nothing when the bytes do not start a compound file or its tables cannot be read.
  static std::optional<CompoundFile> Open(ByteSource source);
  // True when the file starts with the compound file signature.
  static bool HasSignature(const std::string& firstBytes);

  // A stream directly below the root, by its name (ASCII, compared exactly).
  bool HasStream(const std::string& name) const;
  // At most `maxBytes` from the start of such a stream; nothing when it is missing or its
  // sectors cannot be read.
  std::optional<std::string> ReadStream(const std::string& name, size_t maxBytes) const;

 private:
  struct Entry {
    std::string name;  // UTF-16 names folded to bytes; non-ASCII characters become '?'
    uint32_t start = 0;
    uint64_t size = 0;
  };

  explicit CompoundFile(ByteSource source) : m_source(std::move(source)) {}
  bool ReadTables();
  bool ReadChain(const std::vector<uint32_t>& table, uint32_t start, uint64_t wanted,
                 bool mini, std::string& out) const;
  bool ReadSector(uint32_t sector, std::string& out) const;
  const Entry* Find(const std::string& name) const;

  ByteSource m_source;
  uint32_t m_sectorShift = 9;
  uint32_t m_miniSectorShift = 6;
  uint32_t m_miniCutoff = 4096;
  std::vector<uint32_t> m_fat;
  std::vector<uint32_t> m_miniFat;
  std::string m_miniStream;
  std::vector<Entry> m_streams;  // the root's streams
};
