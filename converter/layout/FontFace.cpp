#include "converter/layout/FontFace.h"

#include <cctype>
#include <cstring>

#include "converter/layout/Unicode.h"

namespace {

struct KnownFamily {
  const char* pdf;  // the family part of the PDF's name, compared without case
  const char* family;
  bool chinese;
};

const KnownFamily kKnown[] = {
    {"Helvetica", "Arial", false},          {"Arial", "Arial", false},
    {"ArialMT", "Arial", false},            {"Times", "Times New Roman", false},
    {"TimesNewRoman", "Times New Roman", false},
    {"TimesNewRomanPS", "Times New Roman", false},
    {"TimesNewRomanPSMT", "Times New Roman", false},
    {"Courier", "Courier New", false},      {"CourierNew", "Courier New", false},
    {"CourierNewPSMT", "Courier New", false},
    {"Symbol", "Symbol", false},            {"ZapfDingbats", "Wingdings", false},
    {"STSong", "SimSun", true},             {"STSong-Light", "SimSun", true},
    {"SimSun", "SimSun", true},             {"SongTi", "SimSun", true},
    {"STHeiti", "SimHei", true},            {"SimHei", "SimHei", true},
    {"HeiTi", "SimHei", true},              {"STKaiti", "KaiTi", true},
    {"KaiTi", "KaiTi", true},               {"STFangsong", "FangSong", true},
    {"FangSong", "FangSong", true},         {"MicrosoftYaHei", "Microsoft YaHei", true},
    {"MSung-Light", "MingLiU", true},       {"AdobeSongStd-Light", "SimSun", true},
};

const char* const kStyleWords[] = {"BoldItalic", "BoldOblique", "Bold", "Italic", "Oblique",
                                   "Roman", "Regular", "Light", "Medium", "MT", "PS"};

bool SameText(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const KnownFamily* Known(const std::string& name) {
  for (const KnownFamily& known : kKnown)
    if (SameText(name, known.pdf)) return &known;
  return nullptr;
}

// Printable UTF-8 only; a PDF's names are bytes of any kind.
std::string Printable(const std::string& text) {
  std::string clean;
  for (char32_t c : DecodeUtf8(text))
    if (c >= 0x20 && IsXmlChar(c)) AppendUtf8(clean, c);
  return clean;
}

bool IsSubsetPrefix(const std::string& name) {
  if (name.size() < 7 || name[6] != '+') return false;
  for (size_t i = 0; i < 6; ++i)
    if (name[i] < 'A' || name[i] > 'Z') return false;
  return true;
}

// Latin text in a Chinese font stays in it; Chinese text in a Latin font falls to SimSun.
FontFace FaceOf(const KnownFamily& known) {
  return FontFace{known.family, known.chinese ? known.family : "SimSun"};
}

}  // namespace

FontFace FaceOfPdfFont(const std::string& pdfName) {
  std::string name = Printable(pdfName);
  if (IsSubsetPrefix(name)) name.erase(0, 7);
  if (const KnownFamily* known = Known(name))
    return FaceOf(*known);
  // "Arial-BoldMT", "Arial,Bold": the family stands before the style.
  const size_t cut = name.find_first_of("-,");
  std::string family = name.substr(0, cut);
  if (const KnownFamily* known = Known(family))
    return FaceOf(*known);
  // "TimesNewRomanPS-BoldItalicMT" leaves "TimesNewRomanPS"; style words glued to the end go.
  for (bool trimmed = true; trimmed && !family.empty();) {
    trimmed = false;
    for (const char* word : kStyleWords) {
      const size_t length = std::strlen(word);
      if (family.size() > length && family.compare(family.size() - length, length, word) == 0) {
        family.erase(family.size() - length);
        trimmed = true;
      }
    }
  }
  if (const KnownFamily* known = Known(family))
    return FaceOf(*known);
  if (family.empty()) family = "Arial";
  // A font whose name is Chinese serves Chinese text too.
  for (char32_t c : DecodeUtf8(family))
    if (IsCjk(c)) return FontFace{family, family};
  return FontFace{family, "SimSun"};
}
