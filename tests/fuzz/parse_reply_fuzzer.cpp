// Any queued reply, "slot?body", read as the response worker reads it: the reply's fields, its
// slot number, the meaning of its key and, for a result, its outcome.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pipeline/Reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<ConverterReply> reply =
      ParseReply(std::string(reinterpret_cast<const char*>(data), size));
  if (!reply) return 0;
  (void)ReadSlotNumber(reply->slotText);
  (void)ReplyNumber(reply->field1);
  const std::optional<ReplyKey> key = ClassifyReplyKey(reply->key);
  if (key && key->kind == ReplyKind::Result) (void)ClassifyResult(key->family, *reply);
  return 0;
}
