/*
 * Reads converter replies in two stages: the receive side keeps the text between angle brackets
 * and queues it behind its slot, and the response side splits that queued text into slot, key and
 * fields, classifies the key by family and kind, and turns a result's code into an outcome.
 */
#include "pipeline/Reply.h"

#include <utility>
#include <vector>

#include "pipeline/Catalogue.h"
#include "platform/TextHelpers.h"

namespace {

constexpr size_t kShortestReply = 5;
constexpr int kResultFailed = -2;
constexpr int kResultNeedsPassword = -6;

}  // namespace

std::optional<std::string> ExtractBody(const std::string& received) {
  const size_t open = received.find('<');
  if (open == std::string::npos) return std::nullopt;
  // A ">" in the text before the "<" is noise like any other byte there.
  const size_t close = received.find('>', open + 1);
  if (close == std::string::npos) return std::nullopt;
  // Example: "3<k|1|p>" yields "k|1|p"; the search for ">" starts after the "<", so the body never
  // contains it.
  return received.substr(open + 1, close - open - 1);
}

std::string FormatQueuedReply(int slot, const std::string& body) {
  return std::to_string(slot) + "?" + body;
}

std::optional<ConverterReply> ParseReply(const std::string& queued) {
  if (queued.size() < kShortestReply) return std::nullopt;
  // The slot is whatever precedes the first "?": "4?key|50|C:\a.pdf" gives slot "4", key "key",
  // field 1 "50" and the path as field 2.
  const std::vector<std::string> parts = Split(queued, "?");
  ConverterReply reply;
  reply.slotText = parts[0];
  // Windows paths cannot hold a "?"; should a body hold one anyway, it is dropped, not split on.
  for (size_t i = 1; i < parts.size(); ++i) reply.body += parts[i];

  const std::vector<std::string> fields = Split(reply.body, "|");
  if (fields.size() < 3) return std::nullopt;
  reply.key = fields[0];
  reply.field1 = fields[1];
  reply.field2 = fields[2];
  // The fourth field is optional; any fields past it are ignored.
  if (fields.size() > 3) reply.field3 = fields[3];
  return reply;
}

std::optional<int> ReadSlotNumber(const std::string& slotText) { return ReadWholeInt(slotText); }

int ReplyNumber(const std::string& field) { return TextToInt(field); }

std::optional<ReplyKey> ClassifyReplyKey(const std::string& key) {
  for (int number = 0; number < kFamilyCount; ++number) {
    const auto family = static_cast<ConversionFamily>(number);
    const FamilyInfo& info = FamilyInfoOf(family);
    // Families are tried in order, each page key, then progress key, then result key; the first
    // exact match wins.
    if (key == info.pageReplyKey) return ReplyKey{family, ReplyKind::PageCount};
    if (key == info.progressKey) return ReplyKey{family, ReplyKind::Progress};
    if (key == info.resultKey) return ReplyKey{family, ReplyKind::Result};
  }
  return std::nullopt;
}

std::optional<ReceivedReply> ReadReceived(const std::string& queued) {
  std::optional<ConverterReply> reply = ParseReply(queued);
  if (!reply) return std::nullopt;
  const std::optional<ReplyKey> key = ClassifyReplyKey(reply->key);
  if (!key) return std::nullopt;
  return ReceivedReply{std::move(*reply), *key};
}

ResultOutcome ClassifyResult(ConversionFamily family, const ConverterReply& reply) {
  const int code = ReplyNumber(reply.field1);
  // Example: field 1 "-6" from an other-to-PDF job is Locked, from any other family NeedsPassword;
  // "-2" is Failed; "50" with field 3 missing or empty is MissingOutput.
  if (code == kResultNeedsPassword) {
    return family == ConversionFamily::topdf ? ResultOutcome::Locked : ResultOutcome::NeedsPassword;
  }
  if (code == kResultFailed) return ResultOutcome::Failed;
  // The code is checked first, so failures and password requests need no output path.
  if (!reply.field3 || reply.field3->empty()) return ResultOutcome::MissingOutput;
  return ResultOutcome::Succeeded;
}
