// Any text a converter may put into its mailbox, as the channel's receive callback gets it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pipeline/Reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string received(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> body = ExtractBody(received);
  // The body is what stands between the first "<" and the ">" after it.
  if (body && (body->find('>') != std::string::npos || body->size() + 2 > received.size())) std::abort();
  return 0;
}
