// PDF to Word through the real converter, checked with a real reader: the build machine's
// LibreOffice opens every output (each run with a profile folder of its own) and converts it
// back to PDF and to Word, and the build machine's mupdf reads the PDFs it writes. The source is
// a page with a heading, Latin and Chinese paragraphs, two columns, a ruled table and a picture.
#include <pugixml.hpp>

#include <cctype>
#include <cmath>

#include "tests/converter/ConverterTest.h"
#include "tests/converter/DocxText.h"
#include "tests/converter/HostCommand.h"
#include "tests/converter/PdfFixtures.h"
#include "tests/converter/WordSourcePdf.h"

namespace {

// Text without its white space (ASCII, no-break and ideographic spaces).
std::string Squeezed(const std::string& text) {
  std::string squeezed;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) continue;
    if (text.compare(i, 2, "\xC2\xA0") == 0) { ++i; continue; }
    if (text.compare(i, 3, "\xE3\x80\x80") == 0) { i += 2; continue; }
    squeezed += text[i];
  }
  return squeezed;
}

class WordConvertTest : public ConverterTest {
 protected:
  std::string Convert(ProgramSide& program, const std::string& input, const std::string& option,
                      int slot) {
    const auto reply = RunJob(program, Command("pdfto", input, m_out, "0-0", "", option), slot);
    EXPECT_TRUE(reply) << option;
    if (!reply) return std::string();
    EXPECT_EQ(reply->code(), 0) << option;
    return reply->field(3);
  }

  // LibreOffice converts the file to "pdf" or "docx" in a new folder; the path of the result.
  std::string Soffice(const std::string& file, const std::string& format) {
    const std::string folder = Folder("lo" + std::to_string(++m_runs));
    const int status = RunSoffice(file, format, folder, m_dir / ("profile" + std::to_string(m_runs)));
    EXPECT_EQ(status, 0) << "soffice " << file << " (is libreoffice-writer-nogui installed?)";
    const std::vector<std::string> made = FilesIn(folder);
    const auto result = std::find_if(made.begin(), made.end(), [&](const std::string& name) {
      return name.size() > format.size() && name.compare(name.size() - format.size(), format.size(), format) == 0;
    });
    EXPECT_NE(result, made.end()) << "soffice made no " << format << " of " << file;
    return result == made.end() ? std::string() : folder + *result;
  }

  // What the build machine's mupdf reads from a PDF: "txt", or "xhtml" with the pictures.
  std::string Mutool(const std::string& pdf, const std::string& format) {
    const std::string out = m_dir / ("read" + std::to_string(++m_reads) + "." + format);
    const int status = RunOnHost("mutool draw -q -F " + format + " -o '" + HostPath(out) + "' '" +
                                     HostPath(pdf) + "' 2>/dev/null",
                                 m_dir.path());
    EXPECT_EQ(status, 0) << "mutool draw " << pdf;
    return ReadFileBytes(out);
  }

  std::string m_out = Folder("out");
  int m_runs = 0, m_reads = 0;
};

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
