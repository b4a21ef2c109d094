// The letters a font's glyph name stands for, for text whose font gives no Unicode value: the
// names fonts use by convention ("uni0041", "u1D400", "f_f_i", "a.sc") and the standard names
// a glyph list knows ("fi", "quotedblleft").
#pragma once

#include <functional>
#include <string>

// Empty when the name says nothing; `known` gives the code of a standard name, 0 for none.
std::u32string LettersOfGlyphName(const std::string& name,
                                  const std::function<char32_t(const std::string&)>& known);
