#include "converter/CompoundWriter.h"

#include <cstdint>

#include "converter/LittleEndian.h"

namespace {

constexpr size_t kSectorBytes = 512;
constexpr size_t kMiniCutoff = 4096;
constexpr size_t kHeaderDifatEntries = 109;
constexpr size_t kIdsPerSector = kSectorBytes / 4;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

size_t SectorsFor(size_t bytes) { return (bytes + kSectorBytes - 1) / kSectorBytes; }

// Where everything goes: the stream's sectors first, then the directory's one sector, then the
// FAT, then the DIFAT sectors that list FAT sectors beyond the header's 109.
struct Plan {
  size_t streamSectors = 0, fatSectors = 0, difatSectors = 0;
  size_t directory() const { return streamSectors; }
  size_t firstFat() const { return streamSectors + 1; }
  size_t firstDifat() const { return firstFat() + fatSectors; }
  size_t total() const { return firstDifat() + difatSectors; }
};

Plan PlanFor(size_t streamBytes) {
  Plan plan;
  plan.streamSectors = SectorsFor(streamBytes);
  // The FAT covers every sector, its own included; grow it until it does.
  for (;;) {
    const size_t fat = (plan.total() + kIdsPerSector - 1) / kIdsPerSector;
    const size_t difat = fat > kHeaderDifatEntries
                             ? (fat - kHeaderDifatEntries + kIdsPerSector - 2) / (kIdsPerSector - 1)
                             : 0;
    if (fat == plan.fatSectors && difat == plan.difatSectors) return plan;
    plan.fatSectors = fat, plan.difatSectors = difat;
  }
}

std::string Header(const Plan& plan) {
  std::string h("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  h.append(16, '\0');  // class id
  PutLe16(h, 0x003E);  // minor version
  PutLe16(h, 0x0003);  // major version 3: 512-byte sectors
  PutLe16(h, 0xFFFE);  // byte order mark
  PutLe16(h, 9);       // sector size 2^9
  PutLe16(h, 6);       // mini sector size 2^6
  h.append(6, '\0');
  PutLe32(h, 0);  // directory sectors: always 0 in version 3
  PutLe32(h, static_cast<uint32_t>(plan.fatSectors));
  PutLe32(h, static_cast<uint32_t>(plan.directory()));
  PutLe32(h, 0);  // transaction signature
  PutLe32(h, kMiniCutoff);
  PutLe32(h, kEndOfChain);  // no mini FAT
  PutLe32(h, 0);
  PutLe32(h, plan.difatSectors ? static_cast<uint32_t>(plan.firstDifat()) : kEndOfChain);
  PutLe32(h, static_cast<uint32_t>(plan.difatSectors));
  for (size_t i = 0; i < kHeaderDifatEntries; ++i)
    PutLe32(h, i < plan.fatSectors ? static_cast<uint32_t>(plan.firstFat() + i) : kFreeSector);
  return h;
}

void Entry(std::string& out, const std::string& name, uint8_t type, uint32_t child,
           uint32_t start, uint64_t size) {
  const size_t begin = out.size();
  for (char c : name) PutLe16(out, static_cast<unsigned char>(c));
  out.resize(begin + 64, '\0');
  PutLe16(out, name.empty() ? 0 : static_cast<uint32_t>(name.size() + 1) * 2);
  out += static_cast<char>(type);
  out += static_cast<char>(type ? 1 : 0);  // black in the red-black tree
  PutLe32(out, kNoEntry);  // left sibling
  PutLe32(out, kNoEntry);  // right sibling
  PutLe32(out, child);
  out.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, creation and change times
  PutLe32(out, start);
  PutLe64(out, size);
}

std::string Directory(const std::string& streamName, size_t streamBytes) {
  std::string d;
  Entry(d, "Root Entry", 5, 1, kEndOfChain, 0);
  Entry(d, streamName, 2, kNoEntry, 0, streamBytes);
  Entry(d, "", 0, kNoEntry, 0, 0);
  Entry(d, "", 0, kNoEntry, 0, 0);
  return d;
}

std::string Fat(const Plan& plan) {
  std::string fat;
  for (size_t i = 0; i + 1 < plan.streamSectors; ++i) PutLe32(fat, static_cast<uint32_t>(i + 1));
  if (plan.streamSectors) PutLe32(fat, kEndOfChain);
  PutLe32(fat, kEndOfChain);  // the directory
  for (size_t i = 0; i < plan.fatSectors; ++i) PutLe32(fat, kFatSector);
  for (size_t i = 0; i < plan.difatSectors; ++i) PutLe32(fat, kDifatSector);
  while (fat.size() < plan.fatSectors * kSectorBytes) PutLe32(fat, kFreeSector);
  return fat;
}

// The FAT sectors past the header's 109, 127 to a sector, each sector ending with the next's
// number.
std::string Difat(const Plan& plan) {
  std::string difat;
  for (size_t s = 0; s < plan.difatSectors; ++s) {
    for (size_t i = 0; i < kIdsPerSector - 1; ++i) {
      const size_t fat = kHeaderDifatEntries + s * (kIdsPerSector - 1) + i;
      PutLe32(difat, fat < plan.fatSectors ? static_cast<uint32_t>(plan.firstFat() + fat) : kFreeSector);
    }
    PutLe32(difat, s + 1 < plan.difatSectors ? static_cast<uint32_t>(plan.firstDifat() + s + 1)
                                             : kEndOfChain);
  }
  return difat;
}

bool Put(FILE* file, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

bool WriteCompoundFile(FILE* file, const std::string& streamName, std::string stream) {
  if (stream.size() < kMiniCutoff) stream.resize(kMiniCutoff, '\0');
  const Plan plan = PlanFor(stream.size());
  const size_t streamBytes = stream.size();
  stream.resize(plan.streamSectors * kSectorBytes, '\0');
  std::string header = Header(plan);
  header.resize(kSectorBytes, '\0');
  return Put(file, header) && Put(file, stream) && Put(file, Directory(streamName, streamBytes)) &&
         Put(file, Fat(plan)) && Put(file, Difat(plan));
}
