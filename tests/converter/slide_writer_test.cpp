// Presentations written from pages: the slides' text boxes, the slide size, the compound file
// the old format is stored in (read back with the converter's own reader) and the records of
// that format that a reader follows from the current user to every slide.
#include <gtest/gtest.h>

#include <cstring>
#include <pugixml.hpp>

#include "converter/office/CompoundFile.h"
#include "converter/office/CompoundFileWriter.h"
#include "converter/office/SlideWriter.h"
#include "tests/converter/PageContentBuilder.h"
#include "tests/converter/ScratchFile.h"

namespace {

std::optional<CompoundFile> OpenCompound(const std::string& bytes) {
  return CompoundFile::Open([&bytes](uint64_t offset, size_t size, char* out) {
    if (offset > bytes.size() || bytes.size() - offset < size) return false;
    std::memcpy(out, bytes.data() + offset, size);
    return true;
  });
}

uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int n = 3; n >= 0; --n) value = value << 8 | static_cast<unsigned char>(bytes[at + n]);
  return value;
}

uint16_t RecordType(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(Le32(bytes, at) >> 16);
}

TEST(SlideContent, LinesBecomeBoxesWithARunPerStyleAndBlankLinesGo) {
  PageContentBuilder page(720, 405);
  page.Line("Title", 40, 60, 28, true).Line("   ", 40, 100).Line("plain", 40, 140);
  PageContent content = page.page();
  // A word of the last line in another style.
  const int red = content.StyleIndex(TextStyle{"Helvetica", 10, false, false, 0xFF0000});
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
    EXPECT_DOUBLE_EQ(slide.styles[0].size, 10 * c.scale);
    EXPECT_DOUBLE_EQ(slide.texts[0].box.x0, page.page().lines[0].box.x0 * c.scale);
  }
}

TEST(PptxWriter, SlidesTakeTheFirstPagesSizeAndKeepTheirTextEscaped) {
  ScratchFile file;
  auto writer = NewPptxWriter(file.get());
  PageContentBuilder first(720, 405), second(360, 405);
  first.Line("a < b & \"c\"", 72, 100, 20);
  second.Line("half", 36, 100, 20);
  ASSERT_TRUE(writer->AddSlide(SlideOfPage(first.page()), "jpeg 1"));
  ASSERT_TRUE(writer->AddSlide(SlideOfPage(second.page()), "jpeg 2"));
  ASSERT_TRUE(writer->Finish());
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
  EXPECT_EQ(presentation.select_node("//p:sldSz/@cx").attribute().as_llong(), 720 * 12700);
  ASSERT_TRUE(slide1.load_string(parts["ppt/slides/slide1.xml"].c_str()));
  EXPECT_STREQ(slide1.select_node("//a:t").node().text().get(), "a < b & \"c\"");
  // The half-wide page is stretched across: its text box twice as far from the left.
  ASSERT_TRUE(slide2.load_string(parts["ppt/slides/slide2.xml"].c_str()));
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
  for (size_t n = 0; n < streams.size(); ++n) streams[n].data.replace(0, 0, std::to_string(n));
  ScratchFile file;
  ASSERT_TRUE(WriteCompoundFile(file.get(), streams));
  const std::string bytes = file.Bytes();
  const auto compound = OpenCompound(bytes);
  ASSERT_TRUE(compound);
  for (const CompoundStream& stream : streams) {
    EXPECT_TRUE(compound->HasStream(stream.name)) << stream.name;
    EXPECT_EQ(compound->ReadStream(stream.name, stream.data.size() + 1), stream.data)
        << stream.name;
  }
}

TEST(PptWriter, TheCurrentEditLeadsToTheDocumentTheMasterAndEverySlide) {
  ScratchFile file;
  auto writer = NewPptWriter(file.get());
  EXPECT_FALSE(writer->EditsText());
  PageContentBuilder page(720, 405);
  for (const char* jpeg : {"\xFF\xD8 one", "\xFF\xD8 two", "\xFF\xD8 three"})
    ASSERT_TRUE(writer->AddSlide(SlideOfPage(page.page()), jpeg));
  ASSERT_TRUE(writer->Finish());
  const auto compound = OpenCompound(file.Bytes());
  ASSERT_TRUE(compound);
  const std::string user = compound->ReadStream("Current User", 4096).value_or("");
  const std::string document = compound->ReadStream("PowerPoint Document", 1 << 20).value_or("");
  const std::string pictures = compound->ReadStream("Pictures", 1 << 20).value_or("");
  ASSERT_GE(user.size(), 16u);
  EXPECT_EQ(Le32(user, 12), 0xE391C05F);
  const uint32_t edit = Le32(user, 16);
  ASSERT_LT(edit + 28u, document.size());
  EXPECT_EQ(RecordType(document, edit), 0x0FF5);
  const uint32_t directory = Le32(document, edit + 20);
  ASSERT_LT(directory + 12u, document.size());
  EXPECT_EQ(RecordType(document, directory), 0x1772);
  const uint32_t entry = Le32(document, directory + 8);
  EXPECT_EQ(entry & 0xFFFFF, 1u);  // from the document on
  ASSERT_EQ(entry >> 20, 5u);      // the document, the master, three slides
  const uint16_t types[] = {0x03E8, 0x03F8, 0x03EE, 0x03EE, 0x03EE};
  for (size_t n = 0; n < 5; ++n)
    EXPECT_EQ(RecordType(document, Le32(document, directory + 12 + n * 4)), types[n]) << n;
  // The pictures one after the other, each behind its record header, uid and tag.
  EXPECT_EQ(RecordType(pictures, 0), 0xF01D);
  EXPECT_EQ(pictures.substr(25, 6), "\xFF\xD8 one");
  EXPECT_NE(pictures.find("\xFF\xD8 three"), std::string::npos);
}

}  // namespace
