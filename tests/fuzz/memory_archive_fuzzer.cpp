// Any bytes as the skin archive: entries looked up by name (in any case) and read whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/core/MemoryArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MemoryArchive archive(data, size);
  std::vector<unsigned char> out;
  for (const char* name : {"main.xml", "IMG/LOGO.PNG", "empty.txt"}) (void)archive.Read(name, out);
  return 0;
}
