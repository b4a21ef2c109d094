/*
 * Formats the converter's replies and keeps each within kMaxReplyBytes by returning empty or a
 * shorter form.
 */
#include "converter/job/Replies.h"

namespace {

std::string Body(const std::string& key, int number, const std::string& path) {
  return "<" + key + "|" + std::to_string(number) + "|" + path + ">";
}

// Page-count and progress replies that are too long are dropped outright, not shortened.
std::string IfFits(const std::string& text) {
  return text.size() <= kMaxReplyBytes ? text : std::string();
}

}  // namespace

std::string PageCountReply(const std::string& key, int count, const std::string& path) {
  return IfFits(Body(key, count, path));
}

std::string ProgressReply(const std::string& key, int percent, const std::string& path) {
  return IfFits(Body(key, percent, path));
}

std::string ResultReply(const std::string& key, int code, const std::string& input,
                        const std::string& third) {
  const std::string full = "<" + key + "|" + std::to_string(code) + "|" + input + "|" + third + ">";
  if (full.size() <= kMaxReplyBytes) return full;
  // Only a password request keeps its code when shortened; a success that loses its output is sent
  // as a failure, so a 1100-byte success reply becomes "<key|-2|input>" if that fits.
  const int shortCode = code == kResultNeedsPassword ? code : kResultFailed;
  const std::string shorter = Body(key, shortCode, input);
  if (shorter.size() <= kMaxReplyBytes) return shorter;
  return Body(key, kResultFailed, "");
}
