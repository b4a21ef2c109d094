#include "converter/office/CompoundFileWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

constexpr uint32_t kSectorSize = 512, kMiniSectorSize = 64;
constexpr uint32_t kIdsPerSector = kSectorSize / 4;  // allocation-table entries in a sector
constexpr uint32_t kHeaderFatSlots = 109;
constexpr uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                   kDifatSector = 0xFFFFFFFC, kNoStream = 0xFFFFFFFF;

void Put16(std::string& out, size_t at, uint32_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, size_t at, uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

uint32_t Units(size_t bytes, uint32_t unit) {
  return static_cast<uint32_t>((bytes + unit - 1) / unit);
}

// Entries `first` to `first + count - 1` of a table, each pointing at the next, the last ending
// the chain.
void Chain(std::vector<uint32_t>& table, uint32_t first, uint32_t count) {
  for (uint32_t n = 0; n < count; ++n)
    table[first + n] = n + 1 < count ? first + n + 1 : kEndOfChain;
}

std::string Padded(std::string data, uint32_t unit) {
  data.resize(Units(data.size(), unit) * static_cast<size_t>(unit), '\0');
  return data;
}

std::string TableBytes(const std::vector<uint32_t>& table, uint32_t sectors) {
  std::string bytes(static_cast<size_t>(sectors) * kSectorSize, '\xFF');
  for (size_t i = 0; i < table.size(); ++i) Put32(bytes, i * 4, table[i]);
  return bytes;
}

// Directory entries are kept as a binary tree below the root, ordered by name length and then
// by the upper-cased name; a balanced tree of the sorted names, all black, is a valid one.
bool NameLess(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    const int x = std::toupper(static_cast<unsigned char>(a[i]));
    const int y = std::toupper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return false;
}

struct DirectoryEntry {
  std::string name;
  uint8_t type = 2;  // 2 a stream, 5 the root
  uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  uint32_t start = kEndOfChain;
  uint32_t size = 0;
};

// The subtree of entries [first, last) of the sorted ones; its top's number.
uint32_t Subtree(std::vector<DirectoryEntry>& entries, const std::vector<uint32_t>& sorted,
                 size_t first, size_t last) {
  if (first >= last) return kNoStream;
  const size_t middle = (first + last) / 2;
  DirectoryEntry& top = entries[sorted[middle]];
  top.left = Subtree(entries, sorted, first, middle);
  top.right = Subtree(entries, sorted, middle + 1, last);
  return sorted[middle];
}

std::string EntryBytes(const DirectoryEntry& entry) {
  std::string bytes(128, '\0');
  for (size_t i = 0; i < entry.name.size() && i < 31; ++i)
    Put16(bytes, i * 2, static_cast<unsigned char>(entry.name[i]));
  Put16(bytes, 64, static_cast<uint32_t>(std::min<size_t>(entry.name.size(), 31) + 1) * 2);
  bytes[66] = static_cast<char>(entry.type);
  bytes[67] = 1;  // black
  Put32(bytes, 68, entry.left);
  Put32(bytes, 72, entry.right);
  Put32(bytes, 76, entry.child);
  Put32(bytes, 116, entry.start);
  Put32(bytes, 120, entry.size);
  return bytes;
}

std::string HeaderBytes(uint32_t fatSectors, uint32_t directoryStart, uint32_t miniFatStart,
                        uint32_t miniFatSectors, uint32_t difatStart, uint32_t difatSectors) {
  std::string header(kSectorSize, '\0');
  header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  Put16(header, 24, 0x003E);  // version 3: 512-byte sectors
  Put16(header, 26, 3);
  Put16(header, 28, 0xFFFE);  // little-endian
  Put16(header, 30, 9);
  Put16(header, 32, 6);
  Put32(header, 44, fatSectors);
  Put32(header, 48, directoryStart);
  Put32(header, 56, static_cast<uint32_t>(kMiniStreamLimit));
  Put32(header, 60, miniFatStart);
  Put32(header, 64, miniFatSectors);
  Put32(header, 68, difatStart);
  Put32(header, 72, difatSectors);
  for (uint32_t n = 0; n < kHeaderFatSlots; ++n) Put32(header, 76 + n * 4, kFree);
  return header;
}

// The locations of the allocation table's sectors, which follow the `dataSectors`: the first
// 109 go into the header, the rest into index sectors of 127 each and the next one's location.
// The index sectors' bytes.
std::string FatIndex(std::string& header, uint32_t dataSectors, uint32_t fatSectors,
                     uint32_t difatSectors) {
  const uint32_t difatStart = dataSectors + fatSectors, perSector = kIdsPerSector - 1;
  std::string difat(static_cast<size_t>(difatSectors) * kSectorSize, '\xFF');
  for (uint32_t n = 0; n < fatSectors; ++n) {
    if (n < kHeaderFatSlots) {
      Put32(header, 76 + n * 4, dataSectors + n);
      continue;
    }
    const uint32_t slot = n - kHeaderFatSlots;
    Put32(difat, (slot / perSector) * kSectorSize + (slot % perSector) * 4, dataSectors + n);
  }
  for (uint32_t s = 0; s < difatSectors; ++s)
    Put32(difat, s * kSectorSize + perSector * 4,
          s + 1 < difatSectors ? difatStart + s + 1 : kEndOfChain);
  return difat;
}

// How many sectors the allocation table and its index take for a file of `dataSectors` others,
// counting their own.
void TableSizes(uint32_t dataSectors, uint32_t& fatSectors, uint32_t& difatSectors) {
  fatSectors = difatSectors = 0;
  while (true) {
    const uint32_t fat = Units((dataSectors + fatSectors + difatSectors) * 4ULL, kSectorSize);
    const uint32_t difat =
        fat > kHeaderFatSlots ? Units(fat - kHeaderFatSlots, kIdsPerSector - 1) : 0;
    if (fat == fatSectors && difat == difatSectors) return;
    fatSectors = fat, difatSectors = difat;
  }
}

}  // namespace

bool WriteCompoundFile(FILE* file, const std::vector<CompoundStream>& streams) {
  // The sectors in file order: large streams, the mini stream, the mini table, the directory,
  // then the allocation table and its index, whose size depends on all the others.
  std::vector<DirectoryEntry> entries(1);
  entries[0].name = "Root Entry";
  entries[0].type = 5;
  std::string body, mini;
  std::vector<uint32_t> fat, miniFat;
  for (const CompoundStream& stream : streams) {
    DirectoryEntry entry;
    entry.name = stream.name;
    entry.size = static_cast<uint32_t>(stream.data.size());
    if (stream.data.empty()) {
      // An empty stream has no sectors at all.
    } else if (stream.data.size() < kMiniStreamLimit) {
      entry.start = static_cast<uint32_t>(mini.size() / kMiniSectorSize);
      miniFat.resize(entry.start + Units(stream.data.size(), kMiniSectorSize));
      Chain(miniFat, entry.start, Units(stream.data.size(), kMiniSectorSize));
      mini += Padded(stream.data, kMiniSectorSize);
    } else {
      entry.start = static_cast<uint32_t>(body.size() / kSectorSize);
      fat.resize(entry.start + Units(stream.data.size(), kSectorSize));
      Chain(fat, entry.start, Units(stream.data.size(), kSectorSize));
      body += Padded(stream.data, kSectorSize);
    }
    entries.push_back(entry);
  }
  const auto place = [&](const std::string& bytes) {
    const uint32_t start = static_cast<uint32_t>(body.size() / kSectorSize);
    fat.resize(start + Units(bytes.size(), kSectorSize));
    Chain(fat, start, Units(bytes.size(), kSectorSize));
    body += bytes;
    return start;
  };
  if (!mini.empty()) {
    entries[0].size = static_cast<uint32_t>(mini.size());
    entries[0].start = place(Padded(mini, kSectorSize));
  }
  const uint32_t miniFatSectors = Units(miniFat.size() * 4, kSectorSize);
  const uint32_t miniFatStart =
      miniFat.empty() ? kEndOfChain : place(TableBytes(miniFat, miniFatSectors));

  std::vector<uint32_t> sorted;
  for (uint32_t n = 1; n < entries.size(); ++n) sorted.push_back(n);
  std::sort(sorted.begin(), sorted.end(),
            [&](uint32_t a, uint32_t b) { return NameLess(entries[a].name, entries[b].name); });
  entries[0].child = Subtree(entries, sorted, 0, sorted.size());
  std::string directory;
  for (const DirectoryEntry& entry : entries) directory += EntryBytes(entry);
  const uint32_t directoryStart = place(Padded(directory, kSectorSize));

  const uint32_t dataSectors = static_cast<uint32_t>(body.size() / kSectorSize);
  uint32_t fatSectors = 0, difatSectors = 0;
  TableSizes(dataSectors, fatSectors, difatSectors);
  fat.resize(dataSectors + fatSectors + difatSectors);
  std::fill(fat.begin() + dataSectors, fat.begin() + dataSectors + fatSectors, kFatSector);
  std::fill(fat.begin() + dataSectors + fatSectors, fat.end(), kDifatSector);
  body += TableBytes(fat, fatSectors);

  const uint32_t difatStart = dataSectors + fatSectors;
  std::string header = HeaderBytes(fatSectors, directoryStart, miniFatStart, miniFatSectors,
                                   difatSectors ? difatStart : kEndOfChain, difatSectors);
  body += FatIndex(header, dataSectors, fatSectors, difatSectors);
  return std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
         std::fwrite(body.data(), 1, body.size(), file) == body.size();
}
