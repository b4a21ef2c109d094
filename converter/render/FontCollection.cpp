/*
 * Finds which face of a TrueType collection the system chose by matching that face's table
 * directory against each face offset in the collection header. It also sizes a directory from its
 * header.
 */
#include "converter/render/FontCollection.h"

#include <cstdint>

namespace {

uint32_t Read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // Big-endian, as font files store numbers; bytes at to at + 3 must exist.
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

int FaceInCollection(const std::string& collection, const std::string& directory) {
  // "ttcf", a version, the number of faces and an offset for each.
  if (directory.empty() || collection.size() < 12 || collection.compare(0, 4, "ttcf") != 0)
    return -1;
  const uint32_t faces = Read32(collection, 8);
  // Stops at the last offset the header's bytes hold, whatever count it claims.
  for (uint32_t face = 0; face < faces && 12 + 4 * (face + 1) <= collection.size(); ++face) {
    const size_t offset = Read32(collection, 12 + 4 * face);
    if (offset <= collection.size() && collection.size() - offset >= directory.size() &&
        collection.compare(offset, directory.size(), directory) == 0)
      return static_cast<int>(face);
  }
  return -1;
}

size_t TableDirectorySize(const std::string& header) {
  if (header.size() < 12) return 0;
  const size_t tables = static_cast<size_t>(static_cast<unsigned char>(header[4])) << 8 |
                        static_cast<unsigned char>(header[5]);
  // A face with 3 tables has a directory of 12 + 48 = 60 bytes.
  return 12 + 16 * tables;
}
