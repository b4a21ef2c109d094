// Writing a compound file, the container of the older Office formats: named streams directly
// below the root, in 512-byte sectors, small streams packed into the mini stream, with as many
// allocation-table sectors (and their index beyond the header's 109) as the streams need.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Streams shorter than this are packed into the mini stream.
constexpr size_t kMiniStreamLimit = 4096;

struct CompoundStream {
  std::string name;  // ASCII, at most 31 characters
  std::string data;
};

// Writes the file into the open file, which stays the caller's; false when it cannot be written.
[[nodiscard]] bool WriteCompoundFile(FILE* file, const std::vector<CompoundStream>& streams);
