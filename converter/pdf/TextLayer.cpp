#include "converter/pdf/TextLayer.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kFontName = "/FRecognized";

// Every code of the font is a UTF-16 unit that maps back to itself; the surrogates are left
// out, as characters beyond the first plane are not written.
std::string IdentityUnicodeMap() {
  std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
  std::vector<int> highs;
  for (int high = 0; high < 256; ++high)
    if (high < 0xD8 || high > 0xDF) highs.push_back(high);
  for (size_t i = 0; i < highs.size(); i += 100) {
    const size_t count = std::min<size_t>(100, highs.size() - i);
    map += std::to_string(count) + " beginbfrange\n";
    for (size_t k = i; k < i + count; ++k) {
      char line[40];
      std::snprintf(line, sizeof line, "<%02X00> <%02XFF> <%02X00>\n", highs[k], highs[k], highs[k]);
      map += line;
    }
    map += "endbfrange\n";
  }
  return map + "endcmap CMapName currentdict /CMap defineresource pop end end\n";
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Codes(const std::u32string& text, size_t& count) {
  std::string hex;
  count = 0;
  for (char32_t code : text) {
    if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) continue;
    char unit[8];
    std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(code));
    hex += unit;
    ++count;
  }
  return hex;
}

}  // namespace

// A composite font whose codes are UTF-16 units, each glyph one em wide. Its glyphs are never
// drawn (the text is invisible), so no font program is embedded.
QPDFObjectHandle NewTextLayerFont(QPDF& pdf) {
  QPDFObjectHandle descriptor = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /FontDescriptor /FontName /RecognizedText /Flags 4 /FontBBox [0 -200 1000 800]"
      " /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>"));
  QPDFObjectHandle cidFont = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /RecognizedText"
      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
      " /DW 1000 /CIDToGIDMap /Identity >>"));
  cidFont.replaceKey("/FontDescriptor", descriptor);
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type0 /BaseFont /RecognizedText /Encoding /Identity-H >>"));
  font.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({cidFont}));
  font.replaceKey("/ToUnicode", pdf.newStream(IdentityUnicodeMap()));
  return font;
}

void AddTextLayer(QPDF& pdf, QPDFPageObjectHelper page, QPDFObjectHandle font,
                  const std::vector<PlacedWord>& words) {
  std::string text = "BT 3 Tr\n";
  for (const PlacedWord& word : words) {
    size_t count = 0;
    const std::string codes = Codes(word.text, count);
    if (!count) continue;
    // One em a glyph at size 1: the word's glyphs fill its width exactly.
    const double n = static_cast<double>(count);
    text += std::string(kFontName) + " 1 Tf " + Number(word.a / n) + " " + Number(word.b / n) +
            " " + Number(word.c) + " " + Number(word.d) + " " + Number(word.e) + " " +
            Number(word.f) + " Tm <" + codes + "> Tj\n";
  }
  text += "ET\n";
  QPDFObjectHandle resources = page.getAttribute("/Resources", true);
  if (!resources.isDictionary()) {
    resources = QPDFObjectHandle::newDictionary();
    page.getObjectHandle().replaceKey("/Resources", resources);
  }
  QPDFObjectHandle fonts = resources.getKey("/Font");
  if (!fonts.isDictionary()) {
    fonts = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fonts);
  } else if (fonts.isIndirect()) {
    fonts = fonts.shallowCopy();
    resources.replaceKey("/Font", fonts);
  }
  fonts.replaceKey(kFontName, font);
  // What the page draws is kept in a saved state, so that whatever it leaves set does not move
  // or hide the layer.
  page.addPageContents(pdf.newStream("q\n"), true);
  page.addPageContents(pdf.newStream("Q\n" + text), false);
}
