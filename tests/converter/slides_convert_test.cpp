// PDF to PowerPoint through the real converter, checked with real readers: the build machine's
// LibreOffice opens every output and converts it to PDF, and the build machine's mupdf reads
// that PDF's text and draws its pages, to be compared with the source's own pages. The source
// has wide pages with a coloured banner, text in several sizes, colours and styles, Chinese
// text and a picture.
#include <pugixml.hpp>

#include "tests/converter/DocxText.h"
#include "tests/converter/HostReaderTest.h"
#include "tests/converter/PdfFixtures.h"
#include "tests/converter/SlideSourcePdf.h"

namespace {

// Drawn at 36 dots an inch, a slide that shows its page differs from the source page where the
// page's picture was compressed and scaled anew and where LibreOffice's fonts stand in for the
// page's: a mean difference of 4.1 of 255 for a .ppt slide and 4.2 for a .pptx one (measured).
// The text of the page alone accounts for about 4.3, so a slide without its text comes to about
// 7, and one without its background (a white page) to about 57.
constexpr int kCompareDpi = 36;
constexpr double kMaxDifference = 5;

struct TextBoxRead {
  std::string text;
  pugi::xml_node firstRun;  // its a:rPr
};

// The text boxes of a slide of the package, in order; the document owns the nodes.
std::vector<TextBoxRead> TextBoxes(pugi::xml_document& slide) {
  std::vector<TextBoxRead> boxes;
  for (const pugi::xpath_node& shape :
       slide.select_nodes("//p:sp[p:nvSpPr/p:cNvSpPr/@txBox='1']")) {
    TextBoxRead box;
    for (const pugi::xpath_node& text : shape.node().select_nodes(".//a:t"))
      box.text += text.node().text().get();
    box.firstRun = shape.node().select_node(".//a:r/a:rPr").node();
    boxes.push_back(box);
  }
  return boxes;
}

class SlidesConvertTest : public HostReaderTest {
 protected:
  // The converted slides as LibreOffice draws them: as many pages as the source, each looking
  // like the source's page.
  void ExpectLooksLikeTheSource(const std::string& output, const std::string& source, int pages) {
    const std::string pdf = Soffice(output, "pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(PdfPageCount(pdf), pages) << output;
    const std::pair<double, double> size = PageSizeOf(pdf, 1);
    EXPECT_NEAR(size.first, 720, 1) << output;
    EXPECT_NEAR(size.second, 405, 1) << output;
    for (int page = 1; page <= pages; ++page) {
      const double difference =
          MeanDifference(DrawPage(pdf, page, kCompareDpi), DrawPage(source, page, kCompareDpi));
      EXPECT_LT(difference, kMaxDifference) << output << " page " << page;
      std::printf("%s page %d: mean difference %.2f\n", output.c_str(), page, difference);
    }
    m_lastPdf = pdf;
  }

  std::string m_lastPdf;
};

TEST_F(SlidesConvertTest, PptxSlidesHoldThePagesTextInStyledBoxesOverThePicture) {
  const std::string source = m_in + "review.pdf";
  const SlideSource page = WriteSlideSourcePdf(source, 2);
  ProgramSide program;
  const std::string output = Convert(program, source, "Ppt(.pptx)", 1);
  ASSERT_EQ(output, m_out + "review.pptx");
  EXPECT_GE(ProgressOf(program, "pgpdfto", source).size(), 1u);

  pugi::xml_document presentation;
  ASSERT_TRUE(presentation.load_string(ReadZipEntry(output, "ppt/presentation.xml").c_str()));
  EXPECT_EQ(presentation.select_nodes("//p:sldId").size(), 2u);
  const pugi::xml_node size = presentation.select_node("//p:sldSz").node();
  EXPECT_EQ(size.attribute("cx").as_llong(), 720 * 12700);
  EXPECT_EQ(size.attribute("cy").as_llong(), 405 * 12700);

  pugi::xml_document slide;
  ASSERT_TRUE(slide.load_string(ReadZipEntry(output, "ppt/slides/slide2.xml").c_str()));
  EXPECT_TRUE(slide.select_node("//p:bg//a:blip/@r:embed"));
  const std::vector<TextBoxRead> boxes = TextBoxes(slide);
  ASSERT_EQ(boxes.size(), page.lines.size());
  struct Style {
    int size;
    bool bold, italic;
    const char* color;
  } const styles[] = {{3200, true, false, "FFFFFF"},
                      {2000, false, false, "000000"},
                      {1600, false, false, "CC1919"},
                      {1200, false, true, "007F00"},
                      {2000, false, false, "000000"}};
  for (size_t n = 0; n < boxes.size(); ++n) {
    EXPECT_EQ(boxes[n].text, page.lines[n]);
    const pugi::xml_node run = boxes[n].firstRun;
    EXPECT_EQ(run.attribute("sz").as_int(), styles[n].size) << page.lines[n];
    EXPECT_EQ(run.attribute("b").as_bool(), styles[n].bold) << page.lines[n];
    EXPECT_EQ(run.attribute("i").as_bool(), styles[n].italic) << page.lines[n];
    EXPECT_STREQ(run.select_node("a:solidFill/a:srgbClr/@val").attribute().value(), styles[n].color)
        << page.lines[n];
    EXPECT_STRNE(run.child("a:ea").attribute("typeface").value(), "") << page.lines[n];
  }

  ExpectLooksLikeTheSource(output, source, 2);
  // The text LibreOffice shows is the text of the boxes, not of a picture.
  EXPECT_EQ(Squeezed(Mutool(m_lastPdf, "txt")), Squeezed(Mutool(source, "txt")));
}

TEST_F(SlidesConvertTest, PptSlidesHoldThePagesTextInBoxesOverThePicture) {
  const std::string source = m_in + "review.pdf";
  WriteSlideSourcePdf(source, 2);
  ProgramSide program;
  const std::string output = Convert(program, source, "Ppt(.ppt)", 1);
  ASSERT_EQ(output, m_out + "review.ppt");
  ExpectLooksLikeTheSource(output, source, 2);
  EXPECT_EQ(Squeezed(Mutool(m_lastPdf, "txt")), Squeezed(Mutool(source, "txt")));
}

TEST_F(SlidesConvertTest, ALockedFileConvertsWithItsPasswordTheRangeOnly) {
  const std::string locked = m_in + "locked.pdf";
  WritePdf(locked, 3, "secret");
  ProgramSide program;
  const auto asks = RunJob(program, Command("pdfto", locked, m_out, "0-0", "", "Ppt(.pptx)"), 1);
  ASSERT_TRUE(asks);
  EXPECT_EQ(asks->code(), -6);
  int slot = 2;
  for (const char* option : {"Ppt(.pptx)", "Ppt(.ppt)"}) {
    const auto reply =
        RunJob(program, Command("pdfto", locked, m_out, "2-3", "secret", option), slot++);
    ASSERT_TRUE(reply) << option;
    ASSERT_EQ(reply->code(), 0) << option;
    const std::string pdf = Soffice(reply->field(3), "pdf");
    EXPECT_EQ(PdfPageCount(pdf), 2) << option;
    EXPECT_EQ(Squeezed(Mutool(pdf, "txt")), "Page2Page3") << option;
  }
}

}  // namespace
