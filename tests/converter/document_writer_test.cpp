// Word and RTF files written from rebuilt pages: the package's parts, sections per page and
// column stripe, escaped text, fonts, tables and pictures.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "converter/office/DocumentWriter.h"
#include "converter/layout/FontFace.h"
#include "converter/layout/Scripts.h"
#include "tests/converter/PageContentBuilder.h"
#include "tests/converter/ScratchFile.h"

namespace {

// A page with a heading, two columns, a table and a picture.
PageLayout SamplePage() {
  PageContentBuilder page;
  // The heading is bold at 18 points and holds <, & and quotes, so the writers must escape it. The
  // font name's "ABCDEF+" prefix and "-BoldMT" ending are expected to come out as plain Arial.
  page.Line("Heading <1> & \"more\"", 72, 80, 18, true, "ABCDEF+Arial-BoldMT");
  const std::string column = "Words of a column that wraps over a few lines of the page here";
  // Two paragraphs 220 points wide at the same height, starting at x 72 and x 320, sit side by
  // side. The tests expect this stripe to become a two-column section.
  page.Paragraph(column, 72, 120, 220);
  page.Paragraph(column, 320, 120, 220);
  // Column edges at 72, 200 and 400 and row edges at 220, 240 and 260 give a table of two rows by
  // two cells. The second column is 200 points wide.
  page.Grid({72, 200, 400}, {220, 240, 260});
  // "a" and "b" land in the first row's two cells, and the Chinese text lands in the second row's
  // first cell. Its STSong-Light font is expected to map to 宋体.
  page.Line("a", 76, 234).Line("b", 204, 234).Line(u8"中文", 76, 254, 10, false, "STSong-Light");
  // The box is 100 by 50 points. The bytes are not a real PNG, and the docx test expects them
  // stored unchanged as the media part.
  page.Image(Box{72, 300, 172, 350}, "\x89PNG fake");
  return AnalysePage(page.page());
}

// Joins the text of every w:t under the node in document order, so a paragraph split over several
// runs still compares as one string.
std::string TextOf(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xpath_node& t : node.select_nodes(".//w:t")) text += t.node().text().get();
  return text;
}

TEST(DocxWriter, APackageOfValidPartsWithASectionPerPageStripe) {
  ScratchFile file;
  auto writer = NewDocxWriter(file.get());
  const PageLayout page = SamplePage();
  ASSERT_TRUE(writer->AddPage(page));
  ASSERT_TRUE(writer->AddPage(page));
  ASSERT_TRUE(writer->Finish());
  writer.reset();
  auto parts = Unzip(file.Bytes());
  // Each page carries the picture once, so two added pages give two media parts, image1 and
  // image2.
  for (const char* name : {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                           "word/document.xml", "word/styles.xml", "word/settings.xml",
                           "word/_rels/document.xml.rels", "word/media/image1.png",
                           "word/media/image2.png"}) {
    ASSERT_EQ(parts.count(name), 1u) << name;
    // "_rels/.rels" has no ".xml" in its name, so the leading '_' is what brings it into the parse
    // check.
    if (std::string(name).find(".xml") != std::string::npos || name[0] == '_') {
      pugi::xml_document xml;
      EXPECT_TRUE(xml.load_string(parts[name].c_str())) << name;
    }
  }
  EXPECT_EQ(parts["word/media/image1.png"], "\x89PNG fake");
  EXPECT_NE(parts["docProps/app.xml"].find("<Pages>2</Pages>"), std::string::npos);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(parts["word/document.xml"].c_str()));
  const pugi::xml_node body = document.child("w:document").child("w:body");
  // Each page: the heading's stripe, the columns' stripe, the stripe of the table and picture;
  // the last section's properties are the body's.
  EXPECT_EQ(body.select_nodes("w:p/w:pPr/w:sectPr").size(), 5u);
  EXPECT_TRUE(body.last_child().name() == std::string("w:sectPr"));
  // Only two of the five paragraph-held section breaks start a new page. The others keep their
  // stripe on the same page.
  EXPECT_EQ(body.select_nodes("w:p/w:pPr/w:sectPr/w:type[@w:val='nextPage']").size(), 2u);
  // Each page has one two-column section, and one column break between its two paragraphs.
  EXPECT_EQ(body.select_nodes(".//w:cols[@w:num='2']").size(), 2u);
  EXPECT_EQ(body.select_nodes(".//w:br[@w:type='column']").size(), 2u);
  const pugi::xml_node first = body.child("w:p");
  EXPECT_EQ(TextOf(first), "Heading <1> & \"more\"");
  EXPECT_EQ(std::string(first.select_node(".//w:rFonts").node().attribute("w:ascii").value()),
            "Arial");
  EXPECT_TRUE(first.select_node(".//w:b"));
  // The outline level is what marks the large bold line as a heading rather than plain text.
  EXPECT_TRUE(first.select_node("w:pPr/w:outlineLvl"));

  const pugi::xml_node table = body.child("w:tbl");
  ASSERT_TRUE(table);
  EXPECT_EQ(table.select_nodes("w:tr").size(), 2u);
  // The second column runs from 200 to 400 points. At 20 twips a point, its 200 points give 4000.
  EXPECT_EQ(std::string(table.select_node("w:tblGrid/w:gridCol[2]").node().attribute("w:w").value()),
            "4000");
  const pugi::xml_node chinese = table.select_node("w:tr[2]/w:tc[1]/w:p").node();
  EXPECT_EQ(TextOf(chinese), u8"中文");
  EXPECT_EQ(std::string(chinese.select_node(".//w:rFonts").node().attribute("w:eastAsia").value()),
            u8"宋体");
  const pugi::xml_node extent = body.select_node(".//wp:extent").node();
  // Drawing extents are in EMUs at 12700 per point: 100 × 12700 = 1270000, and the box's 50-point
  // height gives 635000.
  EXPECT_EQ(std::string(extent.attribute("cx").value()), "1270000");  // 100 points
  EXPECT_EQ(std::string(extent.attribute("cy").value()), "635000");
}

TEST(DocxWriter, TextAndNamesThatXmlCannotHoldAreLeftOut) {
  PageContentBuilder page;
  // Both the text and the font name hold a control character, bytes that are not valid UTF-8 and
  // (in the name) angle brackets. The document must still parse.
  page.Line(std::string("bell\x07 and bad \xC3 byte"), 72, 100, 10, false, "ABC+\x01Odd\xFF<Font>");
  ScratchFile file;
  auto writer = NewDocxWriter(file.get());
  ASSERT_TRUE(writer->AddPage(AnalysePage(page.page())));
  ASSERT_TRUE(writer->Finish());
  writer.reset();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(Unzip(file.Bytes())["word/document.xml"].c_str()));
  // The lone \xC3 byte is dropped between its two spaces, which leaves the double space.
  EXPECT_EQ(TextOf(document), "bell and bad  byte");
}

TEST(RtfWriter, TheSameDocumentInRichText) {
  ScratchFile file;
  auto writer = NewRtfWriter(file.get());
  const PageLayout page = SamplePage();
  ASSERT_TRUE(writer->AddPage(page));
  ASSERT_TRUE(writer->AddPage(page));
  ASSERT_TRUE(writer->Finish());
  writer.reset();
  const std::string rtf = file.Bytes();
  // Each search restarts one character past the last hit, so overlapping matches are counted too.
  const auto count = [&](const std::string& part) {
    size_t n = 0;
    for (size_t at = rtf.find(part); at != std::string::npos; at = rtf.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(rtf.compare(0, 6, "{\\rtf1"), 0);
  // There are as many section breaks as in the docx test: six stripes over two pages, with the
  // last section closed by the document's end.
  EXPECT_EQ(count("\\sect\\sectd"), 5u);
  EXPECT_EQ(count("\\sbkpage"), 2u);
  EXPECT_EQ(count("\\cols2"), 2u);
  EXPECT_EQ(count("\\column\\par"), 2u);
  // Two pages × two rows × two cells give 8 cell ends, and 2 × 2 rows give 4 row ends.
  EXPECT_EQ(count("\\cell\n"), 8u);
  EXPECT_EQ(count("\\row\n"), 4u);
  EXPECT_EQ(count("\\pngblip"), 2u);
  EXPECT_NE(rtf.find("Heading <1> & \"more\""), std::string::npos);
  EXPECT_NE(rtf.find("\\u20013?\\u25991?"), std::string::npos);  // 中文
  EXPECT_NE(rtf.find("\\fcharset134 \\u23435?\\u20307?;"), std::string::npos);  // 宋体
  // Braces balance: the document's group closes at its end and not before.
  int depth = 0;
  size_t closed = 0;
  // A backslash skips the character after it, so escaped braces never change the depth. The loop
  // stops at the first brace that brings the depth back to zero, and exactly one character must
  // follow that brace.
  for (size_t i = 0; i < rtf.size() && !closed; ++i) {
    if (rtf[i] == '\\') ++i;
    else if (rtf[i] == '{') ++depth;
    else if (rtf[i] == '}' && --depth == 0) closed = i;
  }
  EXPECT_EQ(closed, rtf.size() - 2);
}

// The line itself is 10 points. The cases show that sizes 9 and 10 stay normal even when raised by
// 3, while 7 and 8 with a clear rise or drop become super- or subscript. A rise of 0 or 1 at size
// 7 is not enough.
TEST(Scripts, SmallCharactersClearlyAboveOrBelowTheLineAreRaisedOrLowered) {
  struct Case {
    double size, rise;
    Script script;
  } const cases[] = {
      {7, 3, Script::kSuper},    {7, -1.5, Script::kSub},  {7, 0, Script::kNormal},
      {7, 1, Script::kNormal},   {10, 3, Script::kNormal}, {9, 3, Script::kNormal},
      {8, 2.5, Script::kSuper},
  };
  for (const Case& c : cases) {
    PageContentBuilder page;
    // Characters 4 and 5, the "12" of "note12", take the case's size and rise. Every other
    // character keeps the line's 10 points.
    page.Line("note12 here", 72, 100, 10).Shift(4, 6, c.size, c.rise);
    const SourceLine& line = page.page().lines[0];
    const std::vector<Script> scripts = ScriptsOf(line, page.page().styles);
    for (size_t n = 0; n < scripts.size(); ++n)
      EXPECT_EQ(scripts[n], n >= 4 && n < 6 ? c.script : Script::kNormal)
          << c.size << " " << c.rise << " at " << n;
  }
  // A raised mark that starts the line does not move the line's baseline.
  PageContentBuilder page;
  // The mark is the first character, so no earlier normal character sets the baseline, yet it is
  // still found to be raised.
  page.Line("1 Affiliation", 72, 100, 10).Shift(0, 1, 7, 3);
  EXPECT_EQ(ScriptsOf(page.page().lines[0], page.page().styles)[0], Script::kSuper);
}

TEST(DocumentWriters, RaisedAndLoweredRunsAreMarkedAndKeepTheirDrawnSize) {
  PageContentBuilder page;
  // Index 7 is the "2" of "H2O", lowered, and index 18 is the final "1", raised. Both are drawn at
  // 7 points.
  page.Line("Water H2O and note1", 72, 100, 10).Shift(7, 8, 7, -1.5).Shift(18, 19, 7, 3);
  const PageLayout layout = AnalysePage(page.page());
  ScratchFile docxFile, rtfFile;
  auto docx = NewDocxWriter(docxFile.get());
  auto rtf = NewRtfWriter(rtfFile.get());
  // The && skips Finish whenever AddPage fails, and either failure stops the test.
  ASSERT_TRUE(docx->AddPage(layout) && docx->Finish());
  ASSERT_TRUE(rtf->AddPage(layout) && rtf->Finish());
  docx.reset();
  rtf.reset();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(Unzip(docxFile.Bytes())["word/document.xml"].c_str()));
  std::vector<std::string> marked;
  for (const pugi::xpath_node& run : document.select_nodes("//w:r[w:rPr/w:vertAlign]")) {
    const pugi::xml_node properties = run.node().child("w:rPr");
    marked.push_back(TextOf(run.node()) + " " +
                     properties.child("w:vertAlign").attribute("w:val").value() + " " +
                     properties.child("w:sz").attribute("w:val").value());
  }
  // 7 points drawn at two thirds of the size given: 10.5 points, 21 half-points.
  EXPECT_EQ(marked, (std::vector<std::string>{"2 subscript 21", "1 superscript 21"}));
  EXPECT_EQ(TextOf(document), "Water H2O and note1");
  const std::string text = rtfFile.Bytes();
  EXPECT_NE(text.find("\\fs21\\sub"), std::string::npos);
  EXPECT_NE(text.find("\\fs21\\super"), std::string::npos);
  // RTF sizes are in half-points, so \fs14 would be the 7-point drawn size. Its absence shows the
  // runs keep the 10.5-point size instead.
  EXPECT_EQ(text.find("\\fs14"), std::string::npos);
}

// The East Asian face is 宋体 unless the name points to 黑体. Names the table does not know keep their
// text, including a lowercase prefix such as "abcdef+", and an empty name falls back to Arial.
TEST(FontFace, PdfFontNamesBecomeFamiliesWordProcessorsKnow) {
  struct Case {
    const char* pdf;
    const char* family;
    const char* eastAsian;
  } const cases[] = {
      {"ABCDEF+Arial-BoldMT", "Arial", u8"宋体"},
      {"Helvetica-Oblique", "Arial", u8"宋体"},
      {"Times-Roman", "Times New Roman", u8"宋体"},
      {"TimesNewRomanPS-BoldItalicMT", "Times New Roman", u8"宋体"},
      {"Georgia,Bold", "Georgia", u8"宋体"},
      {"STSong-Light", u8"宋体", u8"宋体"},
      {"XYZABC+SimHei", u8"黑体", u8"黑体"},
      {u8"宋体", u8"宋体", u8"宋体"},
      {"abcdef+Lower", "abcdef+Lower", u8"宋体"},
      {"", "Arial", u8"宋体"},
      // TeX's fonts, by their capitals and design size.
      {"ABCDEF+CMR10", "Times New Roman", u8"宋体"},
      {"CMBX12", "Times New Roman", u8"宋体"},
      {"CMSS10", "Arial", u8"宋体"},
      {"CMSSBX10", "Arial", u8"宋体"},
      {"CMTT10", "Courier New", u8"宋体"},
      {"CMSLTT10", "Courier New", u8"宋体"},
      {"SFRM1000", "Times New Roman", u8"宋体"},
      {"SFSX1200", "Arial", u8"宋体"},
      {"SFTT1000", "Courier New", u8"宋体"},
      {"ECRM1000", "Times New Roman", u8"宋体"},
      {"ABCDEF+LMRoman10-Regular", "Times New Roman", u8"宋体"},
      {"LMSans10-Bold", "Arial", u8"宋体"},
      {"LMMono10-Regular", "Courier New", u8"宋体"},
      {"CMUSerif-Roman", "Times New Roman", u8"宋体"},
      // Not TeX's, though they begin alike.
      {"SFProText-Regular", "SFProText", u8"宋体"},
      {"CMYKFont", "CMYKFont", u8"宋体"},
      // URW's clones and other free look-alikes.
      {"ABCDEF+NimbusRomNo9L-Regu", "Times New Roman", u8"宋体"},
      {"NimbusSanL-Bold", "Arial", u8"宋体"},
      {"NimbusMonL-Regu", "Courier New", u8"宋体"},
      {"NimbusSans-Regular", "Arial", u8"宋体"},
      {"NimbusMonoPS-Regular", "Courier New", u8"宋体"},
      {"DejaVuSansMono-Bold", "Courier New", u8"宋体"},
      {"LiberationSerif-Italic", "Times New Roman", u8"宋体"},
      // Chinese fonts the table does not name.
      {"ABCDEF+FZSSK--GBK1-0", u8"宋体", u8"宋体"},
      {"NotoSansCJKsc-Regular", u8"黑体", u8"黑体"},
      {"SourceHanSerifSC-Bold", u8"宋体", u8"宋体"},
      {"STHeitiSC-Medium", u8"黑体", u8"黑体"},
  };
  for (const Case& c : cases) {
    const FontFace face = FaceOfPdfFont(c.pdf);
    EXPECT_EQ(face.family, c.family) << c.pdf;
    EXPECT_EQ(face.eastAsian, c.eastAsian) << c.pdf;
  }
}

}  // namespace
