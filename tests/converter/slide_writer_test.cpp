// Presentations written from pages: the slides' text boxes, the slide size, the compound file
// the old format is stored in (read back with the converter's own reader) and the records of
// that format that a reader follows from the current user to every slide.
#include <gtest/gtest.h>

#include <cstring>
#include <pugixml.hpp>

#include "converter/layout/Unicode.h"
#include "converter/office/CompoundFile.h"
#include "converter/office/CompoundFileWriter.h"
#include "converter/office/SlideWriter.h"
#include "tests/converter/PageContentBuilder.h"
#include "tests/converter/ScratchFile.h"

namespace {

// Serves the reader's callback from an in-memory string: it copies size bytes from offset and
// returns false when the request reaches past the end.
std::optional<CompoundFile> OpenCompound(const std::string& bytes) {
  return CompoundFile::Open([&bytes](uint64_t offset, size_t size, char* out) {
    // Subtracting instead of adding keeps offset + size from overflowing.
    if (offset > bytes.size() || bytes.size() - offset < size) return false;
    std::memcpy(out, bytes.data() + offset, size);
    return true;
  });
}

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // Built from the highest byte down, so bytes[at] ends up lowest: bytes 01 02 03 04 give
  // 0x04030201.
  for (int n = 3; n >= 0; --n) value = value << 8 | static_cast<unsigned char>(bytes[at + n]);
  return value;
}

uint16_t Le16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

uint16_t RecordType(const std::string& bytes, size_t at) {
  // The upper 16 bits of a record's first header word are its type.
  return static_cast<uint16_t>(Le32(bytes, at) >> 16);
}

// One record that is not a container: its type, its instance from the header and its body after
// the 8-byte header.
struct Atom {
  uint16_t type;
  int instance;
  std::string body;
};

// The atoms of a record stream in order, containers opened; fails the test on a record that
// runs past its container.
std::vector<Atom> Atoms(const std::string& bytes, size_t from = 0, size_t to = std::string::npos) {
  std::vector<Atom> atoms;
  to = std::min(to, bytes.size());
  // Only a full 8-byte header starts a record; fewer bytes left at the end are ignored.
  for (size_t at = from; at + 8 <= to;) {
    const uint32_t head = Le32(bytes, at), length = Le32(bytes, at + 4);
    // A record longer than what is left fails the test and ends the parsing of this level.
    EXPECT_LE(at + 8 + length, to) << "record at " << at;
    if (at + 8 + length > to) break;
    // A low nibble of 0xF marks a container; its body is parsed recursively and its atoms are
    // added in place, so containers never appear in the list themselves.
    if ((head & 0xF) == 0xF) {
      for (Atom& atom : Atoms(bytes, at + 8, at + 8 + length)) atoms.push_back(std::move(atom));
    } else {
      // The instance is bits 4 to 15 of the header.
      atoms.push_back(Atom{static_cast<uint16_t>(head >> 16), static_cast<int>((head >> 4) & 0xFFF),
                           bytes.substr(at + 8, length)});
    }
    // Skips the 8-byte header and the body.
    at += 8 + length;
  }
  return atoms;
}

std::vector<Atom> AtomsOfType(const std::vector<Atom>& atoms, uint16_t type) {
  std::vector<Atom> found;
  for (const Atom& atom : atoms)
    if (atom.type == type) found.push_back(atom);
  return found;
}

// Reads UTF-16 in little-endian order; an odd byte at the end is ignored.
std::string Utf8OfUtf16(const std::string& bytes) {
  std::string text;
  for (size_t n = 0; n + 1 < bytes.size(); n += 2) {
    char32_t unit = static_cast<unsigned char>(bytes[n]) | static_cast<unsigned char>(bytes[n + 1])
                                                               << 8;
    // A high surrogate is joined with the next unit: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600; a high surrogate without two more bytes is appended unchanged.
    if (unit >= 0xD800 && unit < 0xDC00 && n + 3 < bytes.size()) {
      const char32_t low =
          static_cast<unsigned char>(bytes[n + 2]) | static_cast<unsigned char>(bytes[n + 3]) << 8;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      n += 2;
    }
    AppendUtf8(text, unit);
  }
  return text;
}

struct PptStreams {
  std::string user, document, pictures;
};

// Reads the three streams with size limits; a missing stream becomes an empty string.
PptStreams ReadPpt(const std::string& bytes) {
  const auto compound = OpenCompound(bytes);
  EXPECT_TRUE(compound);
  // A file that cannot be opened fails the test and gives three empty streams.
  if (!compound) return {};
  return {compound->ReadStream("Current User", 4096).value_or(""),
          compound->ReadStream("PowerPoint Document", 1 << 20).value_or(""),
          compound->ReadStream("Pictures", 1 << 20).value_or("")};
}

// The line of blanks must produce no text box, which leaves two.
TEST(SlideContent, LinesBecomeBoxesWithARunPerStyleAndBlankLinesGo) {
  PageContentBuilder page(720, 405);
  page.Line("Title", 40, 60, 28, true).Line("   ", 40, 100).Line("plain", 40, 140);
  PageContent content = page.page();
  // A word of the last line in another style.
  const int red = content.StyleIndex(TextStyle{"Helvetica", 10, false, false, 0xFF0000});
  // Characters from index 2 on take the red style, so "plain" splits into "pl" and "ain".
  for (size_t n = 2; n < content.lines[2].chars.size(); ++n) content.lines[2].chars[n].style = red;
  const Slide slide = SlideOfPage(content);
  EXPECT_EQ(slide.width, 720);
  EXPECT_EQ(slide.height, 405);
  ASSERT_EQ(slide.texts.size(), 2u);
  EXPECT_EQ(slide.texts[0].runs.size(), 1u);
  EXPECT_EQ(slide.texts[0].runs[0].text, "Title");
  EXPECT_DOUBLE_EQ(slide.texts[0].box.x0, content.lines[0].box.x0);
  ASSERT_EQ(slide.texts[1].runs.size(), 2u);
  EXPECT_EQ(slide.texts[1].runs[0].text, "pl");
  EXPECT_EQ(slide.texts[1].runs[1].text, "ain");
  EXPECT_EQ(slide.texts[1].runs[1].style, red);
}

// The expected scales bring a long side of 10080 or 5000 down to 4032 and a 36-point square up to
// 72; when one side is very long and the other very short, as in the last case, the long side sets
// the scale.
TEST(SlideContent, PagesOutsideWhatSlidesTakeAreScaledAsAWhole) {
  struct Case {
    double width, height, scale;
  } const cases[] = {
      {612, 792, 1},
      {10080, 2016, 0.4},
      {36, 36, 2},
      {5000, 10, 4032.0 / 5000},
  };
  for (const Case& c : cases) {
    PageContentBuilder page(c.width, c.height);
    page.Line("x", 10, 10, 10);
    const Slide slide = SlideOfPage(page.page());
    EXPECT_DOUBLE_EQ(slide.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_LE(slide.width, kMaxSlideSide);
    EXPECT_GE(slide.height, kMinSlideSide);
    // Font sizes and text positions scale by the same factor as the slide.
    EXPECT_DOUBLE_EQ(slide.styles[0].size, 10 * c.scale);
    EXPECT_DOUBLE_EQ(slide.texts[0].box.x0, page.page().lines[0].box.x0 * c.scale);
  }
}

// The second argument to AddSlide is the slide's picture bytes; here plain strings do.
TEST(PptxWriter, SlidesTakeTheFirstPagesSizeAndKeepTheirTextEscaped) {
  ScratchFile file;
  auto writer = NewPptxWriter(file.get());
  PageContentBuilder first(720, 405), second(360, 405);
  first.Line("a < b & \"c\"", 72, 100, 20);
  second.Line("half", 36, 100, 20);
  ASSERT_TRUE(writer->AddSlide(SlideOfPage(first.page()), "jpeg 1"));
  ASSERT_TRUE(writer->AddSlide(SlideOfPage(second.page()), "jpeg 2"));
  ASSERT_TRUE(writer->Finish());
  // Parts of the package keyed by path.
  std::map<std::string, std::string> parts = Unzip(file.Bytes());
  for (const char* name :
       {"[Content_Types].xml", "_rels/.rels", "ppt/presentation.xml",
        "ppt/_rels/presentation.xml.rels", "ppt/slideMasters/slideMaster1.xml",
        "ppt/slideLayouts/slideLayout1.xml", "ppt/theme/theme1.xml", "ppt/slides/slide1.xml",
        "ppt/slides/slide2.xml", "ppt/slides/_rels/slide2.xml.rels", "docProps/app.xml"}) {
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_string(parts[name].c_str())) << name;
  }
  EXPECT_EQ(parts["ppt/media/image2.jpeg"], "jpeg 2");
  pugi::xml_document presentation, slide1, slide2;
  ASSERT_TRUE(presentation.load_string(parts["ppt/presentation.xml"].c_str()));
  // Slide width in EMU at 12700 per point: the first page's 720 points give 9144000.
  EXPECT_EQ(presentation.select_node("//p:sldSz/@cx").attribute().as_llong(), 720 * 12700);
  ASSERT_TRUE(slide1.load_string(parts["ppt/slides/slide1.xml"].c_str()));
  // Parsed text equal to the original shows that the special characters were escaped.
  EXPECT_STREQ(slide1.select_node("//a:t").node().text().get(), "a < b & \"c\"");
  // The half-wide page is stretched across: its text box twice as far from the left.
  ASSERT_TRUE(slide2.load_string(parts["ppt/slides/slide2.xml"].c_str()));
  // The 360-wide page is stretched onto the 720-wide slide, so its box at 36 points lands at 72.
  EXPECT_EQ(slide2.select_node("//p:sp//a:off/@x").attribute().as_llong(), 72 * 12700);
}

TEST(CompoundFileWriter, StreamsOfEverySizeReadBack) {
  // Sizes around the mini stream's limit, and one large enough that the allocation table needs
  // more sectors than the header lists.
  std::vector<CompoundStream> streams = {
      {"Current User", std::string(70, 'u')}, {"Empty", ""},
      {"Below", std::string(4095, 'b')},      {"At", std::string(4096, 'a')},
      {"Large", std::string(8 << 20, 'l')},   {"Pictures", std::string(200, 'p')},
      {"PowerPoint Document", "records"}};
  // Prefixing each stream's index gives each stream its own content, so data read back under the
  // wrong name would not match.
  for (size_t n = 0; n < streams.size(); ++n) streams[n].data.replace(0, 0, std::to_string(n));
  ScratchFile file;
  ASSERT_TRUE(WriteCompoundFile(file.get(), streams));
  const std::string bytes = file.Bytes();
  const auto compound = OpenCompound(bytes);
  ASSERT_TRUE(compound);
  for (const CompoundStream& stream : streams) {
    EXPECT_TRUE(compound->HasStream(stream.name)) << stream.name;
    // A limit one byte above the size lets each stream be read whole.
    EXPECT_EQ(compound->ReadStream(stream.name, stream.data.size() + 1), stream.data)
        << stream.name;
  }
}

// A reader's path: the Current User stream gives the offset of the current edit in the document
// stream, the edit gives the offset of the persist directory, and the directory lists the offset
// of each persisted record.
TEST(PptWriter, TheCurrentEditLeadsToTheDocumentTheMasterAndEverySlide) {
  ScratchFile file;
  auto writer = NewPptWriter(file.get());
  PageContentBuilder page(720, 405);
  for (const char* jpeg : {"\xFF\xD8 one", "\xFF\xD8 two", "\xFF\xD8 three"})
    ASSERT_TRUE(writer->AddSlide(SlideOfPage(page.page()), jpeg));
  ASSERT_TRUE(writer->Finish());
  const auto [user, document, pictures] = ReadPpt(file.Bytes());
  ASSERT_GE(user.size(), 16u);
  // A fixed header value at offset 12 is checked before the offset at 16 is read.
  EXPECT_EQ(Le32(user, 12), 0xE391C05F);
  // Every offset is checked against the document's size before it is followed.
  const uint32_t edit = Le32(user, 16);
  ASSERT_LT(edit + 28u, document.size());
  EXPECT_EQ(RecordType(document, edit), 0x0FF5);
  const uint32_t directory = Le32(document, edit + 20);
  ASSERT_LT(directory + 12u, document.size());
  EXPECT_EQ(RecordType(document, directory), 0x1772);
  // The first directory entry packs the first persist id into its low 20 bits and the count of
  // offsets that follow into its high 12 bits.
  const uint32_t entry = Le32(document, directory + 8);
  EXPECT_EQ(entry & 0xFFFFF, 1u);  // from the document on
  ASSERT_EQ(entry >> 20, 5u);      // the document, the master, three slides
  // Record types expected in the directory's order: the document, the master and then the three
  // slides.
  const uint16_t types[] = {0x03E8, 0x03F8, 0x03EE, 0x03EE, 0x03EE};
  for (size_t n = 0; n < 5; ++n)
    EXPECT_EQ(RecordType(document, Le32(document, directory + 12 + n * 4)), types[n]) << n;
  // The pictures one after the other, each behind its record header, uid and tag.
  EXPECT_EQ(RecordType(pictures, 0), 0xF01D);
  // The first picture's bytes start at 8 + 16 + 1 = 25: record header, uid and tag.
  EXPECT_EQ(pictures.substr(25, 6), "\xFF\xD8 one");
  EXPECT_NE(pictures.find("\xFF\xD8 three"), std::string::npos);
}

TEST(PptWriter, LinesBecomeTextBoxesWithTheirRunsFontsSizesAndColours) {
  ScratchFile file;
  auto writer = NewPptWriter(file.get());
  PageContentBuilder first(720, 405), second(360, 405);
  // The subset prefix and the "-Bold" suffix must not stop the face from being mapped to Times New
  // Roman.
  first.Line("Title", 72, 60, 28, true, "ABCDEF+Times-Bold")
      .Line(u8"中文 and \U0001F600", 72, 120, 20);
  PageContent content = first.page();
  const int red = content.StyleIndex(TextStyle{"Courier-Oblique", 12, false, true, 0xCC1919});
  // From index 3 on, "le" takes the red style, so the runs are "Tit" and "le" plus the end mark,
  // three characters each.
  for (size_t n = 3; n < content.lines[0].chars.size(); ++n) content.lines[0].chars[n].style = red;
  second.Line("half", 36, 100, 20);
  ASSERT_TRUE(writer->AddSlide(SlideOfPage(content), "\xFF\xD8 one"));
  ASSERT_TRUE(writer->AddSlide(SlideOfPage(second.page()), "\xFF\xD8 two"));
  ASSERT_TRUE(writer->Finish());
  const std::vector<Atom> atoms = Atoms(ReadPpt(file.Bytes()).document);

  std::vector<std::string> fonts;
  for (const Atom& entity : AtomsOfType(atoms, 0x0FB7)) {
    // Each font entry is 64 bytes of UTF-16 face name followed by 4 more bytes; instances number
    // the fonts from 0 in order, so their position is the font index used by the runs.
    ASSERT_EQ(entity.body.size(), 68u);
    EXPECT_EQ(entity.instance, static_cast<int>(fonts.size()));
    const std::string face = Utf8OfUtf16(entity.body.substr(0, 64));
    // The name is padded with zero units; cut at the first one.
    fonts.push_back(face.substr(0, face.find('\0')));
  }
  std::vector<std::string> texts;
  for (const Atom& chars : AtomsOfType(atoms, 0x0FA0)) texts.push_back(Utf8OfUtf16(chars.body));
  EXPECT_EQ(texts, (std::vector<std::string>{"Title", u8"中文 and \U0001F600", "half"}));
  // As many of these atoms as there are texts.
  EXPECT_EQ(AtomsOfType(atoms, 0x0F9F).size(), 3u);

  // The first line's formatting: one paragraph of its five characters and the end, two
  // character runs, the second in the red italic style.
  const std::vector<Atom> formats = AtomsOfType(atoms, 0x0FA1);
  ASSERT_EQ(formats.size(), 3u);
  const std::string& runs = formats[0].body;
  // 10 bytes of paragraph run, then 22 bytes for each of the two character runs.
  ASSERT_EQ(runs.size(), 10u + 2 * 22);
  EXPECT_EQ(Le32(runs, 0), 6u);
  // Style values 1 and 2 match the bold title and the italic red style; colours store 0xCC1919
  // with its bytes reversed under a high byte of 0xFE, and black as 0xFE000000.
  struct Expected {
    uint32_t count;
    uint16_t style;
    const char* font;
    uint16_t size;
    uint32_t color;
  } const expected[] = {{3, 1, "Times New Roman", 28, 0xFE000000},
                        {3, 2, "Courier New", 12, 0xFE1919CC}};
  for (size_t n = 0; n < 2; ++n) {
    const size_t at = 10 + n * 22;
    EXPECT_EQ(Le32(runs, at), expected[n].count) << n;
    EXPECT_EQ(Le32(runs, at + 8) & 0xFFFF, expected[n].style) << n;
    const uint32_t font = Le32(runs, at + 10) & 0xFFFF;
    ASSERT_LT(font, fonts.size());
    EXPECT_EQ(fonts[font], expected[n].font) << n;
    EXPECT_EQ(Le32(runs, at + 16) & 0xFFFF, expected[n].size) << n;
    EXPECT_EQ(Le32(runs, at + 18), expected[n].color) << n;
  }
  // The half-wide page's box stretched across: twice as far from the left, 8 units a point.
  const std::vector<Atom> anchors = AtomsOfType(atoms, 0xF010);
  // Two anchors more than the three text boxes.
  ASSERT_EQ(anchors.size(), 2u + 3u);
  // The last anchor is the second slide's box: its left edge of 72 points at 8 units per point is
  // 576.
  EXPECT_EQ(Le32(anchors.back().body, 0) >> 16, 72u * 8);
}

// Pictures with the same bytes are stored once and referred to by each slide showing them.
TEST(PptWriter, SlidesWithTheSamePictureShareIt) {
  ScratchFile file;
  auto writer = NewPptWriter(file.get());
  PageContentBuilder page(720, 405);
  for (const char* jpeg : {"\xFF\xD8 same", "\xFF\xD8 other", "\xFF\xD8 same"})
    ASSERT_TRUE(writer->AddSlide(SlideOfPage(page.page()), jpeg));
  ASSERT_TRUE(writer->Finish());
  const auto [user, document, pictures] = ReadPpt(file.Bytes());
  const std::vector<Atom> blips = Atoms(pictures);
  // Only two distinct pictures reach the Pictures stream.
  ASSERT_EQ(blips.size(), 2u);
  const std::vector<Atom> atoms = Atoms(document);
  const std::vector<Atom> entries = AtomsOfType(atoms, 0xF007);
  ASSERT_EQ(entries.size(), 2u);
  // The first entry's count at byte 24 records that its picture is used twice.
  EXPECT_EQ(Le32(entries[0].body, 24), 2u);  // shown twice
  // The second entry's offset at byte 28 is the first picture's full size with its 8-byte header,
  // so the pictures lie back to back.
  EXPECT_EQ(Le32(entries[1].body, 28), blips[0].body.size() + 8);
  // Each slide's picture frame names its picture.
  std::vector<uint32_t> shown;
  for (const Atom& options : AtomsOfType(atoms, 0xF00B))
    if ((Le32(options.body, 0) & 0xFFFF) == 0x4104) shown.push_back(Le32(options.body, 2));
  EXPECT_EQ(shown, (std::vector<uint32_t>{1, 2, 1}));
}

TEST(SlideWriters, RaisedAndLoweredRunsShiftFromTheBaselineAndKeepTheirDrawnSize) {
  PageContentBuilder page(720, 405);
  // Shift(first, end, size, offset): "2" and "1" are drawn at 21 points and moved -4.5 and 9 from
  // the baseline.
  page.Line("H2O note1", 72, 100, 30).Shift(1, 2, 21, -4.5).Shift(8, 9, 21, 9);
  const Slide slide = SlideOfPage(page.page());
  ScratchFile pptxFile, pptFile;
  auto pptx = NewPptxWriter(pptxFile.get());
  auto ppt = NewPptWriter(pptFile.get());
  ASSERT_TRUE(pptx->AddSlide(slide, "jpeg") && pptx->Finish());
  ASSERT_TRUE(ppt->AddSlide(slide, "\xFF\xD8 jpeg") && ppt->Finish());
  pptx.reset();
  ppt.reset();

  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(Unzip(pptxFile.Bytes())["ppt/slides/slide1.xml"].c_str()));
  std::vector<std::string> runs;
  // Each run gives its text, its baseline shift and its size in hundredths of a point.
  for (const pugi::xpath_node& run : xml.select_nodes("//a:r")) {
    const pugi::xml_node properties = run.node().child("a:rPr");
    runs.push_back(std::string(run.node().child("a:t").text().get()) + " " +
                   properties.attribute("baseline").value() + " " +
                   properties.attribute("sz").value());
  }
  // 21 points drawn at two thirds of the size given: 31.5 points.
  EXPECT_EQ(runs,
            (std::vector<std::string>{"H  3000", "2 -25000 3150", "O note  3000", "1 30000 3150"}));

  // The old format's runs: size in whole points, then after the colour the shift in percent.
  const std::vector<Atom> formats = AtomsOfType(Atoms(ReadPpt(pptFile.Bytes()).document), 0x0FA1);
  ASSERT_EQ(formats.size(), 1u);
  const std::string& body = formats[0].body;
  std::vector<std::string> shifts;
  // Character runs start after the 10-byte paragraph run.
  for (size_t at = 10; at + 22 <= body.size();) {
    const uint32_t masks = Le32(body, at + 4);
    // The shift field exists only when mask bit 0x80000 is set, which makes the run 24 bytes
    // instead of 22.
    const int16_t shift = (masks & 0x80000) ? static_cast<int16_t>(Le16(body, at + 22)) : 0;
    // The size sits at byte 16 in whole points: 31.5 points are written as 32.
    shifts.push_back(std::to_string(Le16(body, at + 16)) + " " + std::to_string(shift));
    at += (masks & 0x80000) ? 24 : 22;
  }
  // The same shifts as in the other format, -25 and 30 percent, with unshifted runs at 0.
  EXPECT_EQ(shifts, (std::vector<std::string>{"30 0", "32 -25", "30 0", "32 30"}));
}

}  // namespace
