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

const char kTimes[] = "Times New Roman", kArial[] = "Arial", kCourier[] = "Courier New";
// The Song and the black face every Chinese Windows has, by their Chinese names (UTF-8).
const char kSong[] = u8"宋体", kHei[] = u8"黑体";

const KnownFamily kKnown[] = {
    {"Helvetica", kArial, false},
    {"Arial", kArial, false},
    {"ArialMT", kArial, false},
    {"Times", kTimes, false},
    {"TimesNewRoman", kTimes, false},
    {"TimesNewRomanPS", kTimes, false},
    {"TimesNewRomanPSMT", kTimes, false},
    {"Courier", kCourier, false},
    {"CourierNew", kCourier, false},
    {"CourierNewPSMT", kCourier, false},
    {"Symbol", "Symbol", false},
    {"ZapfDingbats", "Wingdings", false},
    {"STSong", kSong, true},
    {"STSong-Light", kSong, true},
    {"SimSun", kSong, true},
    {"SongTi", kSong, true},
    {"STHeiti", kHei, true},
    {"SimHei", kHei, true},
    {"HeiTi", kHei, true},
    {"STKaiti", u8"楷体", true},
    {"KaiTi", u8"楷体", true},
    {"STFangsong", u8"仿宋", true},
    {"FangSong", u8"仿宋", true},
    {"MicrosoftYaHei", u8"微软雅黑", true},
    {"MSung-Light", "MingLiU", true},
    {"AdobeSongStd-Light", kSong, true},
};

// Families known by how their names begin: TeX's Computer Modern, European Computer Modern
// (also as "SF" Type 1 fonts) and Latin Modern, URW's free clones of the standard fonts and
// other free look-alikes, each as the Windows family it imitates. A longer beginning comes
// before a shorter one it shares. TeX's own names are capitals and a design size ("CMBX12",
// "SFRM1000"), so that "CM", "SF" and "EC" match nothing else.
struct KnownPrefix {
  const char* prefix;
  const char* family;
  bool texName;
};

const KnownPrefix kFamilyPrefixes[] = {
    {"CMSLTT", kCourier, true},
    {"CMSS", kArial, true},
    {"CMTT", kCourier, true},
    {"CMITT", kCourier, true},
    {"CMTEX", kCourier, true},
    {"CM", kTimes, true},
    {"SFSS", kArial, true},
    {"SFSX", kArial, true},
    {"SFSI", kArial, true},
    {"SFTT", kCourier, true},
    {"SFIT", kCourier, true},
    {"SFST", kCourier, true},
    {"SF", kTimes, true},
    {"ECSS", kArial, true},
    {"ECSX", kArial, true},
    {"ECSI", kArial, true},
    {"ECTT", kCourier, true},
    {"EC", kTimes, true},
    {"MSBM", kTimes, true},
    {"MSAM", kTimes, true},
    {"CMUTypewriter", kCourier, false},
    {"CMU Typewriter", kCourier, false},
    {"CMUSans", kArial, false},
    {"CMU Sans", kArial, false},
    {"CMU", kTimes, false},
    {"LMSans", kArial, false},
    {"LMMono", kCourier, false},
    {"LMTypewriter", kCourier, false},
    {"LMRoman", kTimes, false},
    {"LMMath", kTimes, false},
    {"NimbusRom", kTimes, false},
    {"NimbusSan", kArial, false},
    {"NimbusMon", kCourier, false},
    {"TeXGyreTermes", kTimes, false},
    {"TeXGyreHeros", kArial, false},
    {"TeXGyreCursor", kCourier, false},
    {"LiberationSerif", kTimes, false},
    {"LiberationSans", kArial, false},
    {"LiberationMono", kCourier, false},
    {"DejaVuSansMono", kCourier, false},
    {"DejaVuSans", kArial, false},
    {"DejaVuSerif", kTimes, false},
    {"FreeSerif", kTimes, false},
    {"FreeSans", kArial, false},
    {"FreeMono", kCourier, false},
};

// Chinese families not listed by name, told by a part of it: the sans-serif kinds become the
// Windows black face, every other the Song face.
const char* const kSansChineseParts[] = {"Hei", "Sans CJK", "SansCJK", "SansSC"};
const char* const kChineseParts[] = {"Song",      "Ming",      "Kai", "Fang", "CJK",
                                     "SourceHan", "WenQuanYi", "FZ",  "GB",   "STZhong"};

const char* const kStyleWords[] = {"BoldItalic", "BoldOblique", "Bold",    "Italic",
                                   "Oblique",    "Roman",       "Regular", "Light",
                                   "Medium",     "MT",          "PS"};

bool SameText(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const KnownFamily* Known(const std::string& name) {
  for (const KnownFamily& known : kKnown)
    if (SameText(name, known.pdf)) return &known;
  return nullptr;
}

// Capitals, then digits, and nothing else.
bool IsTexName(const std::string& name) {
  const size_t digits = name.find_first_of("0123456789");
  return digits != std::string::npos && digits > 0 &&
         name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == digits &&
         name.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The Windows family of a name by how it begins (case as the fonts spell it); null for none.
const char* FamilyByPrefix(const std::string& name) {
  for (const KnownPrefix& known : kFamilyPrefixes)
    if (name.compare(0, std::strlen(known.prefix), known.prefix) == 0 &&
        (!known.texName || IsTexName(name)))
      return known.family;
  return nullptr;
}

// A Chinese family told by part of its name, as the Song or the black face; null otherwise.
const char* ChineseFace(const std::string& name) {
  for (const char* part : kSansChineseParts)
    if (name.find(part) != std::string::npos) return kHei;
  for (const char* part : kChineseParts)
    if (name.find(part) != std::string::npos) return kSong;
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

// Latin text in a Chinese font stays in it; Chinese text in a Latin font falls to the Song face.
FontFace FaceOf(const KnownFamily& known) {
  return FontFace{known.family, known.chinese ? known.family : kSong};
}

}  // namespace

FontFace FaceOfPdfFont(const std::string& pdfName) {
  std::string name = Printable(pdfName);
  if (IsSubsetPrefix(name)) name.erase(0, 7);
  if (const KnownFamily* known = Known(name)) return FaceOf(*known);
  // "Arial-BoldMT", "Arial,Bold": the family stands before the style.
  const size_t cut = name.find_first_of("-,");
  std::string family = name.substr(0, cut);
  if (const KnownFamily* known = Known(family)) return FaceOf(*known);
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
  if (const KnownFamily* known = Known(family)) return FaceOf(*known);
  if (const char* latin = FamilyByPrefix(name)) return FontFace{latin, kSong};
  if (const char* chinese = ChineseFace(name)) return FontFace{chinese, chinese};
  if (family.empty()) family = kArial;
  // A font whose name is Chinese serves Chinese text too.
  for (char32_t c : DecodeUtf8(family))
    if (IsCjk(c)) return FontFace{family, family};
  return FontFace{family, kSong};
}
