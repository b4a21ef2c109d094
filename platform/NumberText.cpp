/*
 * Number checks and integer parsers on std::string. They differ in how strict they are and in what
 * they return for bad input.
 */
#include "platform/TextHelpers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

// Accepts any text that a stream reads completely as a double, with whitespace around it allowed:
// " 12 " and "1e3" pass, "12a" fails.
bool IsNumber(const std::string& text) {
  std::istringstream in(text);
  double value;
  if (!(in >> value)) return false;
  in >> std::ws;
  return in.eof();
}

// Checks only that every character is a digit or a dot, not their count or order, so "1..2" and
// "." pass.
bool IsDigitsAndDots(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c != '.' && !std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Reads a leading int after any whitespace and ignores the rest, so "42x" gives 42. A failed read,
// including an overflowing one, gives 0.
int ParseInt(const std::string& text) {
  std::istringstream in(text);
  int value = 0;
  return in >> value ? value : 0;
}

int TextToInt(const std::string& text) {
  // strtol instead of atoi: same reading, but a value beyond int is clamped, not undefined.
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Strict: only an optional sign followed by digits. "+", "", " 1" and "99999999999" all give
// nullopt.
std::optional<int> ReadWholeInt(const std::string& text) {
  size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  if (i == text.size()) return std::nullopt;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  }
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}
