/*
 * Parses a compound file read only through the ByteSource callback. Open runs ReadTables once: it
 * checks the header, gathers the allocation table's sector numbers from the header and the chain
 * of index sectors, loads the table, then reads the directory, the mini stream and the mini table.
 * It then walks the root's sibling tree to list its streams. ReadStream later looks a name up in
 * that list and hands its chain to ReadChain, whose walks stop after as many links as the table
 * has entries.
 */
#include "converter/office/CompoundFile.h"

#include <cstring>

namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr size_t kHeaderBytes = 512;
constexpr size_t kHeaderDifatEntries = 109;
constexpr size_t kEntryBytes = 128;
constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint8_t kStreamEntry = 2;
constexpr uint8_t kRootEntry = 5;
// Large enough for any real document (2 GB in 512-byte sectors), small enough to bound memory.
constexpr uint32_t kMaxFatSectors = 32768;
constexpr size_t kMaxDirectoryEntries = 65536;
// Caps both the mini stream and the mini allocation table, which are held in memory whole.
constexpr uint64_t kMaxMiniStreamBytes = 16 * 1024 * 1024;

uint16_t Le16(const char* p) {
  return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) |
                               static_cast<unsigned char>(p[1]) << 8);
}

uint32_t Le32(const char* p) {
  return static_cast<uint32_t>(Le16(p)) | static_cast<uint32_t>(Le16(p + 2)) << 16;
}

uint64_t Le64(const char* p) {
  return static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32;
}

// Only whole four-byte entries are taken, so a 512-byte sector adds 128 links.
void AppendEntries(const std::string& sector, std::vector<uint32_t>& table) {
  for (size_t pos = 0; pos + 4 <= sector.size(); pos += 4) table.push_back(Le32(&sector[pos]));
}

// A stored length of 10 ("Book" plus its zero) stops the loop at pos 6, giving four characters;
// the 64-byte cap keeps a damaged length inside the entry.
std::string EntryName(const char* entry) {
  const size_t bytes = Le16(entry + 0x40);
  std::string name;
  // The stored length counts the terminating zero.
  for (size_t pos = 0; pos + 2 < bytes && pos + 2 <= 64; pos += 2) {
    const uint16_t c = Le16(entry + pos);
    name += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return name;
}

}  // namespace

bool CompoundFile::HasSignature(const std::string& firstBytes) {
  return firstBytes.size() >= 8 && std::memcmp(firstBytes.data(), kSignature, 8) == 0;
}

std::optional<CompoundFile> CompoundFile::Open(ByteSource source) {
  CompoundFile file(std::move(source));
  if (!file.ReadTables()) return std::nullopt;
  return file;
}

bool CompoundFile::ReadSector(uint32_t sector, std::string& out) const {
  // Numbers above this, such as kEndOfChain, mark chain ends and other states rather than sectors.
  if (sector > kMaxRegularSector) return false;
  out.assign(size_t{1} << m_sectorShift, '\0');
  // The header fills the first sector-sized slot, so sector 0 starts at 512 with 512-byte sectors
  // and at 4096 with 4096-byte ones.
  const uint64_t offset = (static_cast<uint64_t>(sector) + 1) << m_sectorShift;
  return m_source(offset, out.size(), &out[0]);
}

// Follows a chain through its table and collects up to `wanted` bytes. A chain may not visit
// more links than the table has, which ends loops.
bool CompoundFile::ReadChain(const std::vector<uint32_t>& table, uint32_t start, uint64_t wanted,
                             bool mini, std::string& out) const {
  out.clear();
  const size_t unit = size_t{1} << (mini ? m_miniSectorShift : m_sectorShift);
  std::string sector;
  uint32_t link = start;
  for (size_t steps = 0; out.size() < wanted; ++steps) {
    // A chain that ends or points outside the table before `wanted` bytes are gathered counts as a
    // failure.
    if (link == kEndOfChain || link >= table.size() || steps >= table.size()) return false;
    if (mini) {
      const uint64_t offset = static_cast<uint64_t>(link) * unit;
      if (offset + unit > m_miniStream.size()) return false;
      out.append(m_miniStream, static_cast<size_t>(offset), unit);
    } else {
      if (!ReadSector(link, sector)) return false;
      out += sector;
    }
    link = table[link];
  }
  // Whole units are read, so 100 wanted bytes in 64-byte mini sectors means two units, 128 bytes,
  // trimmed to 100.
  out.resize(static_cast<size_t>(wanted));
  return true;
}

bool CompoundFile::ReadTables() {
  std::string header(kHeaderBytes, '\0');
  if (!m_source(0, header.size(), &header[0]) || !HasSignature(header)) return false;
  m_sectorShift = Le16(&header[0x1E]);
  m_miniSectorShift = Le16(&header[0x20]);
  m_miniCutoff = Le32(&header[0x38]);
  // Other shifts are rejected before any sector offset is computed with them.
  if ((m_sectorShift != 9 && m_sectorShift != 12) || m_miniSectorShift != 6) return false;
  const uint32_t fatSectors = Le32(&header[0x2C]);
  if (fatSectors == 0 || fatSectors > kMaxFatSectors) return false;

  // The sectors of the allocation table: 109 in the header, the rest in a chain of its own.
  std::vector<uint32_t> difat;
  for (size_t i = 0; i < kHeaderDifatEntries; ++i) difat.push_back(Le32(&header[0x4C + 4 * i]));
  std::string sector;
  uint32_t next = Le32(&header[0x44]);
  // Each index sector holds 127 table locations, and its last entry links to the next index
  // sector.
  for (uint32_t n = Le32(&header[0x48]); n > 0 && difat.size() < fatSectors; --n) {
    if (!ReadSector(next, sector)) return false;
    std::vector<uint32_t> links;
    AppendEntries(sector, links);
    next = links.back();
    difat.insert(difat.end(), links.begin(), links.end() - 1);
  }
  // Extra locations past fatSectors are read but never used.
  if (difat.size() < fatSectors) return false;
  for (uint32_t i = 0; i < fatSectors; ++i) {
    if (!ReadSector(difat[i], sector)) return false;
    AppendEntries(sector, m_fat);
  }

  std::string directory;
  const uint64_t directoryLimit = uint64_t{kMaxDirectoryEntries} * kEntryBytes;
  const uint32_t directoryStart = Le32(&header[0x30]);
  // The directory's length is that of its chain.
  uint32_t link = directoryStart;
  // Bounded like ReadChain, and also by directoryLimit, which caps the directory at 65536 entries.
  for (size_t steps = 0; link != kEndOfChain; ++steps) {
    if (link >= m_fat.size() || steps >= m_fat.size() || directory.size() >= directoryLimit ||
        !ReadSector(link, sector))
      return false;
    directory += sector;
    link = m_fat[link];
  }
  // Entry 0 must be the root, which carries the mini stream's start and size.
  if (directory.size() < kEntryBytes || static_cast<uint8_t>(directory[0x42]) != kRootEntry)
    return false;

  const char* root = &directory[0];
  const uint64_t miniStreamSize = Le64(root + 0x78);
  // A missing or unreadable mini stream does not fail Open; m_miniStream then stays empty, and any
  // later mini read fails ReadChain's bounds check.
  if (miniStreamSize > 0 && miniStreamSize <= kMaxMiniStreamBytes &&
      ReadChain(m_fat, Le32(root + 0x74), miniStreamSize, false, m_miniStream)) {
    std::string miniFat;
    const uint64_t miniFatBytes = uint64_t{Le32(&header[0x40])} << m_sectorShift;
    if (miniFatBytes <= kMaxMiniStreamBytes &&
        ReadChain(m_fat, Le32(&header[0x3C]), miniFatBytes, false, miniFat))
      AppendEntries(miniFat, m_miniFat);
  }

  // The root's children form a tree through their left and right sibling links.
  const size_t entryCount = directory.size() / kEntryBytes;
  std::vector<bool> seen(entryCount, false);
  // Starts at the root's child link; ids out of range, including the no-entry marker, are skipped,
  // and `seen` ends cycles.
  std::vector<uint32_t> pending = {Le32(root + 0x4C)};
  while (!pending.empty()) {
    const uint32_t id = pending.back();
    pending.pop_back();
    if (id >= entryCount || seen[id]) continue;
    seen[id] = true;
    const char* entry = &directory[id * kEntryBytes];
    pending.push_back(Le32(entry + 0x44));
    pending.push_back(Le32(entry + 0x48));
    // Child links of other entries are never followed, so only entries directly below the root are
    // listed.
    if (static_cast<uint8_t>(entry[0x42]) != kStreamEntry) continue;
    // Version 3 files keep only the low half of the size.
    const uint64_t size = m_sectorShift == 9 ? Le32(entry + 0x78) : Le64(entry + 0x78);
    m_streams.push_back({EntryName(entry), Le32(entry + 0x74), size});
  }
  return true;
}

const CompoundFile::Entry* CompoundFile::Find(const std::string& name) const {
  for (const Entry& entry : m_streams)
    if (entry.name == name) return &entry;
  return nullptr;
}

bool CompoundFile::HasStream(const std::string& name) const { return Find(name) != nullptr; }

std::optional<std::string> CompoundFile::ReadStream(const std::string& name,
                                                    size_t maxBytes) const {
  const Entry* entry = Find(name);
  if (!entry) return std::nullopt;
  // The smaller of the stream's size and `maxBytes`.
  const uint64_t wanted = entry->size < maxBytes ? entry->size : maxBytes;
  std::string bytes;
  // An empty stream is returned without touching its chain.
  if (wanted == 0) return bytes;
  // Chosen by the full size, not `wanted`: a 10000-byte stream read with maxBytes 100 still
  // follows the regular table.
  const bool mini = entry->size < m_miniCutoff;
  if (!ReadChain(mini ? m_miniFat : m_fat, entry->start, wanted, mini, bytes)) return std::nullopt;
  return bytes;
}
