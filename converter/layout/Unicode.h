// Code points of extracted text: UTF-8 encoding and the classes the text rebuilding needs.
#pragma once

#include <string>

void AppendUtf8(std::string& text, char32_t code);

// Chinese, Japanese and Korean characters and their punctuation: no spaces between them, and
// they belong in a document's East Asian font.
bool IsCjk(char32_t code);

bool IsLowerCaseLetter(char32_t code);

// Characters an XML document cannot hold (most control characters, surrogates, U+FFFE/FFFF).
bool IsXmlChar(char32_t code);

// The code points of UTF-8 text; bytes that are not UTF-8 are skipped.
std::u32string DecodeUtf8(const std::string& text);

// The letters an extracted character stands for in rebuilt text: a ligature's letters ("ffi"
// for U+FB03), nothing for what names no letter (U+FFFD, private-use code points, control
// characters other than the tab), else the character itself.
std::u32string LettersOf(char32_t code);
