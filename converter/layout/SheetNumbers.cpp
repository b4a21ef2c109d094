#include "converter/layout/SheetNumbers.h"

#include <charconv>

namespace {

// Digit strings of this many digits or more, without thousands separators, are identifiers
// (an 11-digit mobile number, an 18-digit ID card number) rather than amounts.
constexpr size_t kIdentifierDigits = 11;
// A double holds this many decimal digits exactly; longer numbers would change.
constexpr size_t kMaxDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The digits of an integer part with optional thousands separators, which must group by three
// ("1,234,567"); false when the separators are misplaced or there are no digits.
bool ReadIntegerPart(const std::string& text, size_t& pos, std::string& digits, bool& grouped) {
  size_t group = 0;
  grouped = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      digits += c;
      ++group;
    } else if (c == ',' && !digits.empty() && (grouped ? group == 3 : group <= 3)) {
      grouped = true;
      group = 0;
    } else {
      break;
    }
  }
  return !digits.empty() && (!grouped || group == 3);
}

std::string Zeros(size_t count) { return std::string(count, '0'); }

std::string FormatFor(bool grouped, size_t decimals, bool percent) {
  const std::string fraction = decimals ? "." + Zeros(decimals) : std::string();
  if (percent) return "0" + fraction + "%";
  if (grouped) return "#,##0" + fraction;
  return decimals ? "0" + fraction : std::string();
}

}  // namespace

std::optional<CellNumber> ReadCellNumber(const std::string& input) {
  const std::string text = Trimmed(input);
  size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++pos;
  std::string integer, fraction;
  bool grouped = false;
  if (!ReadIntegerPart(text, pos, integer, grouped)) return std::nullopt;
  if (pos < text.size() && text[pos] == '.') {
    for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) fraction += text[pos];
    if (fraction.empty()) return std::nullopt;
  }
  const bool percent = pos < text.size() && text[pos] == '%';
  if (percent) ++pos;
  if (pos != text.size()) return std::nullopt;
  if (integer.size() > 1 && integer[0] == '0') return std::nullopt;
  if (!grouped && integer.size() >= kIdentifierDigits) return std::nullopt;
  if (integer.size() + fraction.size() > kMaxDigits) return std::nullopt;

  const std::string plain = (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
  CellNumber number;
  const auto parsed = std::from_chars(plain.data(), plain.data() + plain.size(), number.value);
  if (parsed.ec != std::errc() || parsed.ptr != plain.data() + plain.size()) return std::nullopt;
  if (percent) number.value /= 100;
  number.format = FormatFor(grouped, fraction.size(), percent);
  return number;
}
