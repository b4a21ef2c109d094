// The letters extracted characters and glyph names stand for in rebuilt text.
#include <gtest/gtest.h>

#include <map>

#include "converter/layout/GlyphNames.h"
#include "converter/layout/Unicode.h"

namespace {

// Each case pairs a code point with the letters LettersOf must give: a ligature splits into its
// letters (0xFB03 gives "ffi"), tab is kept but newline and 0x0001 give nothing, and so do the
// replacement character, private-use points in the basic and supplementary planes, and the
// noncharacter 0xFFFE, while a mathematical letter outside the basic plane stays.
TEST(LettersOf, LigaturesSplitAndWhatNamesNoLetterGoes) {
  const struct {
    char32_t code;
    std::u32string letters;
  } cases[] = {
      {U'a', U"a"},    {0x4E2D, U"\u4E2D"},
      {0xFB01, U"fi"}, {0xFB03, U"ffi"},
      {0xFB06, U"st"}, {'\t', U"\t"},
      {0xFFFD, U""},   {0xE000, U""},
      {0xF8FF, U""},   {0xF0041, U""},
      {0x0001, U""},   {'\n', U""},
      {0xFFFE, U""},   {0x1D400, U"\U0001D400"},
  };
  // The code is printed in hex when a case fails.
  for (const auto& c : cases)
    EXPECT_EQ(LettersOf(c.code), c.letters) << std::hex << static_cast<uint32_t>(c.code);
}

TEST(LettersOfGlyphName, ConventionalAndStandardNamesGiveTheirLetters) {
  // The lookup handed to LettersOfGlyphName for standard names; any name not in it answers 0.
  const std::map<std::string, char32_t> standard = {
      {"f", U'f'}, {"i", U'i'}, {"fi", 0xFB01}, {"a", U'a'}, {"quotedblleft", 0x201C}};
  const auto known = [&](const std::string& name) {
    const auto found = standard.find(name);
    return found == standard.end() ? char32_t{0} : found->second;
  };
  // "uni" takes groups of four upper-case hex digits, "u" takes one code point, "_" joins parts
  // read one by one, a dot suffix goes ("a.sc" gives "a"), and "fi" maps to 0xFB01, which splits
  // into "fi". A name with any part that gives nothing ("f_g12") gives nothing whole.
  const struct {
    const char* name;
    std::u32string letters;
  } cases[] = {
      {"uni0041", U"A"},
      {"uni00410042", U"AB"},
      {"u1D400", U"\U0001D400"},
      {"f_f_i", U"ffi"},
      {"fi", U"fi"},
      {"a.sc", U"a"},
      {"quotedblleft", U"\u201C"},
      {"uni0066_uni0069", U"fi"},
      {"f_g12", U""},
      {"g12", U""},
      {"uni004", U""},
      {"uniE000", U""},
      {"uni00ab", U""},
      {".notdef", U""},
      {"", U""},
  };
  for (const auto& c : cases) EXPECT_EQ(LettersOfGlyphName(c.name, known), c.letters) << c.name;
}

}  // namespace
