// The font a word processor should use for text a PDF shows in a font it names.
#pragma once

#include <string>

struct FontFace {
  std::string family;  // for Latin text: "Arial"
  std::string eastAsian;  // for Chinese, Japanese and Korean text: "宋体" (UTF-8)
};

// From a PDF font name: the subset prefix ("ABCDEF+") and style suffixes ("-BoldMT", ",Italic")
// go; the standard PDF fonts, TeX's and URW's fonts and other look-alikes become the Windows
// family they imitate (Times New Roman, Arial, Courier New), Chinese fonts the Song or the black
// face of Chinese Windows. Text that is not UTF-8 or not printable is dropped.
FontFace FaceOfPdfFont(const std::string& pdfName);
