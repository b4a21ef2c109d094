// Any text in the page-count service's mailbox, read as a page-count query.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/job/Command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<PageQuery> query = ParsePageQuery(text);
  if (query) (void)ReplyKeysFor(query->verb.substr(1));
  return 0;
}
