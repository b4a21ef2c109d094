/*
 * Encodes and decodes UTF-8 and classifies code points for the rebuilt text: East Asian
 * characters, lower-case letters, characters an XML document can hold, and the letters an
 * extracted character stands for.
 */
#include "converter/layout/Unicode.h"

void AppendUtf8(std::string& text, char32_t code) {
  // Values past U+10FFFF and surrogates are written as U+FFFD.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | code >> 18);
    text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, punctuation, kana, unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

bool IsLowerCaseLetter(char32_t c) {
  // Besides a–z, this accepts U+00DF to U+00FF except U+00F7, the division sign.
  return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

bool IsXmlChar(char32_t c) {
  // Below U+0020, only tab, line feed and carriage return are allowed.
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string codes;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // A continuation byte in lead position, or a sequence cut off by the end of the text, is
    // skipped one byte at a time.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;
      continue;
    }
    // The lead keeps its low bits: for a two-byte lead the mask is 0x7F >> 2, which is 0x1F.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    if (valid) codes += code;
    // After a bad continuation byte, only the lead is skipped, so decoding picks up again at the
    // next byte.
    i += valid ? length : 1;
  }
  return codes;
}

std::u32string LettersOf(char32_t c) {
  static const char32_t* const kLigatures[] = {U"ff", U"fi", U"fl", U"ffi", U"ffl", U"st", U"st"};
  // U+FB00 to U+FB06 index the ligature table.
  if (c >= 0xFB00 && c <= 0xFB06) return kLigatures[c - 0xFB00];
  const bool privateUse = (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000;
  // The tab survives here, although line feed and carriage return do not.
  if (c == 0xFFFD || privateUse || !IsXmlChar(c) || c == '\n' || c == '\r') return {};
  return std::u32string(1, c);
}
