// Numbers appended to a byte string in little-endian order, as the binary Office formats store
// them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

inline void PutLe16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

inline void PutLe32(std::string& out, uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

inline void PutLe64(std::string& out, uint64_t value) {
  PutLe32(out, static_cast<uint32_t>(value));
  PutLe32(out, static_cast<uint32_t>(value >> 32));
}

// An IEEE double as its eight bytes.
inline void PutDouble(std::string& out, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutLe64(out, bits);
}

// Overwrites four bytes at `pos`, for offsets known only after what follows was written.
inline void SetLe32(std::string& out, size_t pos, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[pos + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
