// PDF to Word through the real converter, checked with a real reader: the build machine's
// LibreOffice opens every output (each run with a profile folder of its own) and converts it
// back to PDF and to Word, and the build machine's mupdf reads the PDFs it writes. The source is
// a page with a heading, Latin and Chinese paragraphs, two columns, a ruled table and a picture.
#include <pugixml.hpp>

#include <cctype>
#include <cmath>

#include "tests/converter/DocxText.h"
#include "tests/converter/HostReaderTest.h"
#include "tests/converter/PdfFixtures.h"
#include "tests/converter/WordSourcePdf.h"

namespace {

using WordConvertTest = HostReaderTest;

TEST_F(WordConvertTest, DocxAndDocOpenInLibreOfficeAsTheSourcesFlowingTextTableAndPicture) {
  const std::string source = m_in + "report.pdf";
  const WordSource page = WriteWordSourcePdf(source);
  const std::string sourceText = Squeezed(Mutool(source, "txt"));
  ASSERT_FALSE(sourceText.empty());
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : page.tableCells) cells.emplace_back(row, row + 3);

  ProgramSide program;
  struct Case {
    const char* option;
    const char* name;
  } const cases[] = {{"Word(.docx)", "report.docx"}, {"Word(.doc)", "report.doc"}};
  int slot = 1;
  for (const Case& c : cases) {
    const std::string output = Convert(program, source, c.option, slot++);
    ASSERT_EQ(output, m_out + c.name);
    ASSERT_GE(ProgressOf(program, "pgpdfto", source).size(), 1u);

    // As LibreOffice draws it: the same text in the same order, one page, the picture at its
    // size.
    const std::string pdf = Soffice(output, "pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(Squeezed(Mutool(pdf, "txt")), sourceText) << c.option;
    EXPECT_EQ(PdfPageCount(pdf), 1) << c.option;
    pugi::xml_document xhtml;
    ASSERT_TRUE(xhtml.load_string(Mutool(pdf, "xhtml").c_str())) << c.option;
    const pugi::xpath_node_set images = xhtml.select_nodes("//img");
    ASSERT_EQ(images.size(), 1u) << c.option;
    EXPECT_NEAR(images.first().node().attribute("width").as_double(), page.imageWidth, 2) << c.option;
    EXPECT_NEAR(images.first().node().attribute("height").as_double(), page.imageHeight, 2)
        << c.option;

    // As LibreOffice reads it: body paragraphs holding the source's paragraphs whole, no text
    // box or frame, and the table with its cells.
    const DocxBody body = ReadDocxBody(Soffice(output, "docx"));
    ASSERT_TRUE(body.read) << c.option;
    EXPECT_FALSE(body.framed) << c.option;
    EXPECT_EQ(body.paragraphs, page.paragraphs) << c.option;
    EXPECT_EQ(body.tableRows, cells) << c.option;
  }
}

TEST_F(WordConvertTest, ALongDocumentKeepsItsPageCount) {
  const std::string source = m_in + "long.pdf";
  WriteWordSourcePdf(source, 20);
  ProgramSide program;
  const std::string output = Convert(program, source, "Word(.docx)", 1);
  ASSERT_FALSE(output.empty());
  const std::vector<int> progress = ProgressOf(program, "pgpdfto", source);
  EXPECT_GE(progress.size(), 10u);  // a step for every few pages
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  const std::string pdf = Soffice(output, "pdf");
  ASSERT_FALSE(pdf.empty());
  EXPECT_NEAR(PdfPageCount(pdf), 20, 1);
}

}  // namespace
