#include "converter/office/PptTextBox.h"

#include <algorithm>
#include <cmath>

#include "converter/layout/FontFace.h"
#include "converter/layout/Scripts.h"
#include "converter/layout/Unicode.h"
#include "converter/office/PptRecords.h"

namespace {

constexpr uint16_t kEnvironmentFonts = 0x07D5, kFontEntity = 0x0FB7, kSpContainer = 0xF004,
                   kSp = 0xF00A, kOpt = 0xF00B, kClientAnchor = 0xF010, kClientTextbox = 0xF00D,
                   kTextHeader = 0x0F9F, kTextChars = 0x0FA0, kStyleTextProp = 0x0FA1;
constexpr int kTextBoxShapeType = 202;
constexpr uint32_t kOtherText = 4;  // text of a box that is neither title nor body
// What a run's character formatting holds: its style bits, its Latin font (also for ANSI
// text), its East Asian font, its size and its colour.
constexpr uint32_t kBold = 0x1, kItalic = 0x2, kTypeface = 0x10000, kSize = 0x20000,
                   kColor = 0x40000, kPosition = 0x80000, kEastAsianTypeface = 0x200000,
                   kAnsiTypeface = 0x400000;
// A raised or lowered run's shift, in percent of its size.
constexpr int kSuperShift = 30, kSubShift = -25;
constexpr uint8_t kExplicitColor = 0xFE;  // the colour is the red, green and blue given
constexpr int kChineseCharset = 134;
constexpr int kLongestFaceName = 31;

// The run's characters as the format stores them, UTF-16; line and paragraph breaks and other
// control characters would start new lines in the box, so they go (a tab stays).
std::u16string Utf16(const std::string& utf8) {
  std::u16string units;
  for (char32_t c : DecodeUtf8(utf8)) {
    if ((c < 0x20 && c != '\t') || !IsXmlChar(c)) continue;
    if (c > 0xFFFF) {
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  return units;
}

std::string Bytes(const std::u16string& units) {
  std::string bytes;
  for (char16_t unit : units) bytes += PptLe16(unit);
  return bytes;
}

// A run's character formatting: the fields follow the mask in the format's fixed order.
std::string CharacterFormat(const TextStyle& style, Script script, double textScale,
                            PptFontTable& fonts) {
  const FontFace face = FaceOfPdfFont(style.font);
  const uint32_t latin = static_cast<uint32_t>(fonts.Index(face.family, false));
  const uint32_t eastAsian = static_cast<uint32_t>(fonts.Index(face.eastAsian, true));
  const double points = script == Script::kNormal ? style.size : style.size / kScriptShrink;
  const uint32_t size =
      static_cast<uint32_t>(std::clamp(std::lround(points * textScale), 1L, 4000L));
  const uint32_t masks = kBold | kItalic | kTypeface | kEastAsianTypeface | kAnsiTypeface | kSize |
                         kColor | (script == Script::kNormal ? 0 : kPosition);
  const uint32_t fontStyle = (style.bold ? kBold : 0) | (style.italic ? kItalic : 0);
  std::string color;
  color += static_cast<char>((style.color >> 16) & 0xFF);
  color += static_cast<char>((style.color >> 8) & 0xFF);
  color += static_cast<char>(style.color & 0xFF);
  color += static_cast<char>(kExplicitColor);
  std::string format = PptLe32(masks) + PptLe16(fontStyle) + PptLe16(latin) + PptLe16(eastAsian) +
                       PptLe16(latin) + PptLe16(size) + color;
  if (script != Script::kNormal)
    format += PptLe16(static_cast<uint16_t>(script == Script::kSuper ? kSuperShift : kSubShift));
  return format;
}

// Wraps nothing, keeps no margins and anchors at the top, so that the text starts where the
// page's did; neither filled nor outlined, so the picture shows through.
std::string ShapeProperties() {
  const std::pair<uint16_t, uint32_t> properties[] = {
      {0x0081, 0},          {0x0082, 0}, {0x0083, 0}, {0x0084, 0},  // margins
      {0x0085, 2},                                                  // no wrapping
      {0x0087, 0},                                                  // anchored at the top
      {0x01BF, 0x00100000},                                         // not filled
      {0x01FF, 0x00080000},                                         // no line
  };
  std::string body;
  for (const auto& [id, value] : properties) body += PptLe16(id) + PptLe32(value);
  return PptRecord(3, static_cast<int>(std::size(properties)), kOpt, body);
}

}  // namespace

int PptFontTable::Index(const std::string& name, bool eastAsian) {
  for (size_t n = 0; n < m_fonts.size(); ++n)
    if (m_fonts[n].name == name) return static_cast<int>(n);
  m_fonts.push_back(Entry{name, eastAsian});
  return static_cast<int>(m_fonts.size() - 1);
}

std::string PptFontTable::Collection() const {
  std::string entities;
  for (size_t n = 0; n < m_fonts.size(); ++n) {
    std::u16string face = Utf16(m_fonts[n].name).substr(0, kLongestFaceName);
    face.resize(32, u'\0');
    const char charset = static_cast<char>(m_fonts[n].eastAsian ? kChineseCharset : 0);
    const char trueType = 0x04;
    entities += PptRecord(0, static_cast<int>(n), kFontEntity,
                          Bytes(face) + charset + '\0' + trueType + '\0');
  }
  return PptContainer(kEnvironmentFonts, entities);
}

std::string PptTextBoxShape(uint32_t shapeId, const SlideTextBox& text,
                            const std::vector<TextStyle>& styles, const PptPlacement& place,
                            PptFontTable& fonts) {
  std::u16string characters;
  std::vector<std::pair<size_t, std::string>> runs;  // length and character format
  for (const Run& run : text.runs) {
    if (run.style < 0 || static_cast<size_t>(run.style) >= styles.size()) continue;
    const std::u16string units = Utf16(run.text);
    if (units.empty()) continue;
    characters += units;
    runs.emplace_back(units.size(), CharacterFormat(styles[static_cast<size_t>(run.style)],
                                                    run.script, place.textScale, fonts));
  }
  if (runs.empty()) return {};
  // The paragraph's end is counted, though not stored, and belongs to the last run. One
  // paragraph run with no formatting of its own.
  runs.back().first += 1;
  std::string formatting =
      PptLe32(static_cast<uint32_t>(characters.size() + 1)) + PptLe16(0) + PptLe32(0);
  for (const auto& [length, format] : runs)
    formatting += PptLe32(static_cast<uint32_t>(length)) + format;
  const std::string textbox = PptRecord(0, 0, kTextHeader, PptLe32(kOtherText)) +
                              PptRecord(0, 0, kTextChars, Bytes(characters)) +
                              PptRecord(0, 0, kStyleTextProp, formatting);
  const auto clip = [](uint32_t value) { return std::min<uint32_t>(value, 0x7FFF); };
  const std::string anchor = PptLe16(clip(place.top)) + PptLe16(clip(place.left)) +
                             PptLe16(clip(place.right)) + PptLe16(clip(place.bottom));
  return PptContainer(kSpContainer,
                      PptRecord(2, kTextBoxShapeType, kSp, PptLe32(shapeId) + PptLe32(0xA00)) +
                          ShapeProperties() + PptRecord(0, 0, kClientAnchor, anchor) +
                          PptContainer(kClientTextbox, textbox));
}
