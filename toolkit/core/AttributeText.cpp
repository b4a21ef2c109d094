/*
 * Turns attribute text from layouts into integers, lists, rectangles, sizes, colours and booleans.
 * Each parser that returns a bool returns false on bad text and leaves its output untouched.
 */
#include "toolkit/core/AttributeText.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an integer at `pos`, skipping spaces around it; advances past it.
bool ReadInt(const std::string& text, size_t& pos, int& out) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  size_t start = pos;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
  const size_t digits = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  // Only one to ten digits are taken, so strtoll cannot overflow before the layout range check;
  // the text read starts at the sign.
  if (pos == digits || pos - digits > 10) return false;
  const long long v = std::strtoll(text.substr(start, pos - start).c_str(), nullptr, 10);
  if (v < -kMaxLayoutNumber || v > kMaxLayoutNumber) return false;
  out = static_cast<int>(v);
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return true;
}

}  // namespace

std::vector<int> ParseIntList(const std::string& text, size_t max) {
  std::vector<int> values;
  size_t pos = 0;
  while (values.size() < max) {
    int v = 0;
    if (!ReadInt(text, pos, v)) break;
    values.push_back(v);
    // Spaces around commas are already skipped. Text after the last good number, or beyond `max`
    // items, is ignored, so "1, 2,x" gives [1, 2].
    if (pos >= text.size() || text[pos] != ',') break;
    ++pos;
  }
  return values;
}

bool ParseRect(const std::string& text, UiRect& out) {
  const std::vector<int> v = ParseIntList(text, 4);
  // Fewer than four numbers fails. A fifth number is never read, so "1,2,3,4,5" still parses.
  if (v.size() != 4) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ParseSize(const std::string& text, UiSize& out) {
  const std::vector<int> v = ParseIntList(text, 2);
  if (v.size() != 2) return false;
  out = {v[0], v[1]};
  return true;
}

bool ParseInt(const std::string& text, int& out) {
  size_t pos = 0;
  int v = 0;
  // The whole text must be the number, so " 42 " parses but "42px" does not.
  if (!ReadInt(text, pos, v) || pos != text.size()) return false;
  out = v;
  return true;
}

bool ParseColor(const std::string& text, uint32_t& argb) {
  size_t start = 0;
  if (!text.empty() && text[0] == '#') {
    start = 1;
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    start = 2;
  } else {
    return false;
  }
  const size_t n = text.size() - start;
  if (n != 6 && n != 8) return false;
  uint32_t v = 0;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    uint32_t d;
    if (IsDigit(c)) d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v << 4 | d;
  }
  // Six digits get full alpha, so "#FF8000" becomes 0xFFFF8000; eight digits are taken as ARGB as
  // written.
  argb = n == 6 ? 0xFF000000u | v : v;
  return true;
}

bool ParseBool(const std::string& text, bool& out) {
  // Only these exact spellings are accepted; "True" or "yes" fails.
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}
