// Scanned pages through the real converter: a page laid out like an ordinary document (Latin and
// Chinese paragraphs, two columns, a ruled table) is drawn by the build machine's mupdf at
// 300 dpi into a picture, copied skewed with noise and turned on its side by its ImageMagick,
// and made a picture-only PDF by the converter. The text read back from the outputs is compared
// with the text of the page it was drawn from.
#include "tests/converter/DocxText.h"
#include "tests/converter/HostReaderTest.h"
#include "tests/converter/PdfFixtures.h"
#include "tests/converter/WordSourcePdf.h"

namespace {

class OcrConvertTest : public HostReaderTest {
 protected:
  void SetUp() override {
    WriteWordSourcePdf(m_source);
    m_known = Mutool(m_source, "txt");
    ASSERT_FALSE(Squeezed(m_known).empty());
    ASSERT_EQ(RunOnHost("mutool draw -q -r 300 -c gray -o '" + HostPath(m_drawn) + "' '" +
                            HostPath(m_source) + "' 2>/dev/null",
                        m_dir.path()),
              0);
  }

  // The source page as a 300 dpi gray picture, changed by ImageMagick's options when given.
  std::string Picture(const std::string& name, const std::string& changes = std::string()) {
    const std::string picture = m_in + name;
    EXPECT_EQ(RunOnHost("convert '" + HostPath(m_drawn) + "' " + changes +
                            " -units PixelsPerInch -density 300 '" + HostPath(picture) + "'",
                        m_dir.path()),
              0)
        << "is imagemagick installed?";
    return picture;
  }

  // The picture as a PDF of one page that holds only it, made by the converter.
  std::string ScannedPdf(ProgramSide& program, const std::string& picture, int slot) {
    const auto reply = RunJob(program, Command("topdf", picture, m_in, "0-0", "", "img"), slot);
    EXPECT_TRUE(reply && reply->code() == 0);
    return reply ? reply->field(3) : std::string();
  }

  std::string SearchablePdf(ProgramSide& program, const std::string& input, int slot) {
    const auto reply = RunJob(program, Command("operto", input, m_out, "0-0", "", "ocrto"), slot);
    EXPECT_TRUE(reply) << input;
    if (!reply) return std::string();
    EXPECT_EQ(reply->key, "okoperto");
    EXPECT_EQ(reply->code(), 0) << input;
    return reply->field(3);
  }

  // The program's slots, taken in turn: each job has ended before its slot comes round again.
  int Slot() { return m_jobs++ % 8 + 1; }

  int m_jobs = 0;
  std::string m_source = m_in + "page.pdf";
  std::string m_drawn = m_dir / "drawn.png";
  std::string m_known;
};

TEST_F(OcrConvertTest, AScannedPageBecomesEditableTextInWordTextAndTheOtherOutputs) {
  ProgramSide program;
  struct Variant {
    const char* name;
    const char* changes;
  } const variants[] = {
      {"straight.png", ""},
      {"skewed.png", "-background white -rotate 1.2 -attenuate 0.4 +noise Gaussian"},
      {"turned.png", "-rotate 90"},
  };
  for (const Variant& v : variants) {
    const std::string scan = ScannedPdf(program, Picture(v.name, v.changes), Slot());
    ASSERT_FALSE(scan.empty()) << v.name;
    ASSERT_LT(Squeezed(Mutool(scan, "txt")).size(), 4u) << "the scan holds no text layer";

    const std::string text = Convert(program, scan, "Txt(.txt)", Slot());
    EXPECT_GE(CharSimilarity(ReadFileBytes(text), m_known), 0.95) << v.name;
    const std::string docx = Convert(program, scan, "Word(.docx)", Slot());
    const DocxBody body = ReadDocxBody(docx);
    ASSERT_TRUE(body.read) << v.name;
    EXPECT_GE(CharSimilarity(body.text, m_known), 0.95) << v.name;
    EXPECT_GE(ProgressOf(program, "pgpdfto", scan).size(), 1u);
  }

  // The other editable outputs of the straight scan hold its text too.
  const std::string scan = m_in + "straight.pdf";
  const std::string html = ReadFileBytes(Convert(program, scan, "Html(.html)", Slot()));
  const std::string slides = ReadZipEntry(Convert(program, scan, "Ppt(.pptx)", Slot()),
                                          "ppt/slides/slide1.xml");
  const std::string sheet = ReadZipEntry(Convert(program, scan, "Excel(.xlsx)", Slot()),
                                         "xl/sharedStrings.xml");
  for (const std::string* output : {&html, &slides, &sheet}) {
    EXPECT_TRUE(Contains(*output, "Quarterly")) << output->substr(0, 400);
  }
}

TEST_F(OcrConvertTest, OcrMakesSearchablePdfsOfImagesAndScansThatLookAsBefore) {
  ProgramSide program;
  const std::string picture = Picture("photo.png");
  const std::string scan = ScannedPdf(program, Picture("scan.png"), Slot());
  for (const std::string& input : {picture, scan}) {
    const std::string output = SearchablePdf(program, input, Slot());
    ASSERT_EQ(output, m_out + (input == picture ? "photo_ocr.pdf" : "scan_ocr.pdf"));
    EXPECT_GE(CharSimilarity(Mutool(output, "txt"), m_known), 0.95) << input;
    // The same page as the picture's, pixel for pixel as the build machine's mupdf draws it.
    const std::string before = input == picture ? scan : input;
    EXPECT_LT(MeanDifference(DrawPage(output, 1, 72), DrawPage(before, 1, 72)), 0.5) << input;
  }

  // A page with a text layer keeps its exact text and gets no second one.
  const std::string exact = SearchablePdf(program, m_source, Slot());
  EXPECT_EQ(Mutool(exact, "txt"), m_known);
}

}  // namespace
