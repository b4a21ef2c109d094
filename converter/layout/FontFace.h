// The font a word processor should use for text a PDF shows in a font it names.
#pragma once

#include <string>

struct FontFace {
  std::string family;  // for Latin text: "Arial"
  std::string eastAsian;  // for Chinese, Japanese and Korean text: "SimSun"
};

// From a PDF font name: the subset prefix ("ABCDEF+") and style suffixes ("-BoldMT", ",Italic")
// go, the standard PDF fonts and the usual Chinese ones get the names word processors know.
// Text that is not UTF-8 or not printable is dropped.
FontFace FaceOfPdfFont(const std::string& pdfName);
