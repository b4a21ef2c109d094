#include "converter/job/PageRange.h"

#include <algorithm>

namespace {

// A page number: 1 to 9 digits, nothing else.
std::optional<int> ReadPageNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<PageSpan> ResolvePageRange(const std::string& range, int pageCount) {
  if (pageCount < 1) return std::nullopt;
  const size_t dash = range.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const auto first = ReadPageNumber(range.substr(0, dash));
  const auto last = ReadPageNumber(range.substr(dash + 1));
  if (!first || !last) return std::nullopt;
  if (*first == 0 && *last == 0) return PageSpan{1, pageCount};
  // A first page of 0 counts from the start; a last page of 0 alone is not a range.
  const PageSpan span{std::max(*first, 1), std::min(*last, pageCount)};
  if (span.first > span.last) return std::nullopt;
  return span;
}
