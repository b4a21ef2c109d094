#include "converter/layout/GlyphNames.h"

#include <algorithm>

#include "converter/layout/Unicode.h"

namespace {

bool IsHex(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// "uni" and groups of four upper-case hex digits, or "u" and four to six of them.
std::u32string HexCodes(const std::string& part) {
  std::u32string codes;
  if (part.compare(0, 3, "uni") == 0 && part.size() > 3 && (part.size() - 3) % 4 == 0 &&
      IsHex(part.substr(3))) {
    for (size_t at = 3; at < part.size(); at += 4)
      codes += static_cast<char32_t>(std::stoul(part.substr(at, 4), nullptr, 16));
  } else if (part.size() >= 5 && part.size() <= 7 && part[0] == 'u' && IsHex(part.substr(1))) {
    codes += static_cast<char32_t>(std::stoul(part.substr(1), nullptr, 16));
  }
  return codes;
}

}  // namespace

std::u32string LettersOfGlyphName(const std::string& name,
                                  const std::function<char32_t(const std::string&)>& known) {
  // A variant's suffix ("a.sc", "one.oldstyle") names the same letter.
  const std::string base = name.substr(0, name.find('.'));
  std::u32string letters;
  // A ligature's name joins its letters' names with underscores.
  for (size_t start = 0; start <= base.size();) {
    const size_t end = std::min(base.find('_', start), base.size());
    const std::string part = base.substr(start, end - start);
    std::u32string codes = HexCodes(part);
    if (codes.empty() && !part.empty())
      if (const char32_t code = known(part)) codes = std::u32string(1, code);
    // A part that names nothing leaves the whole glyph unknown, not a ligature cut short.
    if (codes.empty()) return {};
    for (char32_t code : codes) letters += LettersOf(code);
    start = end + 1;
  }
  return letters;
}
