// PDF to page images, HTML and text through the real converter, with documents made here:
// Latin text, Chinese text with and without its font, pictures, and a locked file. Page images
// are compared with the build machine's own mupdf ("mutool draw") at the same resolution.
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

#include "tests/converter/ConverterTest.h"
#include "tests/converter/HostCommand.h"
#include "tests/converter/ImageFiles.h"
#include "tests/converter/PdfFixtures.h"

namespace {

const wchar_t kChinese[] = L"中文转换测试";
const char kChineseUtf8[] = u8"中文转换测试";
const char kBom[] = "\xEF\xBB\xBF";

// How far two pictures of the same size are apart: the mean difference of a colour channel,
// and the share of pixels where a channel differs by more than a quarter of its range.
struct Difference {
  double mean = 1e9;
  double farShare = 1;
};

Difference Compare(const Picture& a, const Picture& b) {
  Difference difference;
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return difference;
  double sum = 0;
  size_t distant = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    int largest = 0;
    for (int shift : {0, 8, 16}) {
      const int d = std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                             static_cast<int>(b.pixels[i] >> shift & 0xFF));
      sum += d;
      largest = std::max(largest, d);
    }
    if (largest > 64) ++distant;
  }
  difference.mean = sum / (3.0 * a.pixels.size());
  difference.farShare = static_cast<double>(distant) / a.pixels.size();
  return difference;
}

// Pixels that are clearly not white: a page with text or pictures has many.
size_t Ink(const Picture& picture) {
  size_t ink = 0;
  for (uint32_t pixel : picture.pixels)
    if ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF) < 600) ++ink;
  return ink;
}

// mupdf's HTML leaves <img> elements open, as HTML allows; closed, the file reads as XML.
std::string CloseImages(std::string html) {
  for (size_t at = html.find("<img"); at != std::string::npos; at = html.find("<img", at + 1)) {
    const size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    if (html[end - 1] != '/') html.insert(end, "/");
  }
  return html;
}

std::string TextOf(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xml_node& child : node.children())
    text += child.type() == pugi::node_pcdata ? std::string(child.value()) : TextOf(child);
  return text;
}

class PdfConvertTest : public ConverterTest {
 protected:
  // Runs a pdfto job and returns its result; the job must have succeeded.
  std::string Convert(ProgramSide& program, const std::string& input, const std::string& option,
                      const std::string& range = "0-0", int slot = 1) {
    const auto reply = RunJob(program, Command("pdfto", input, m_out, range, "", option), slot);
    EXPECT_TRUE(reply) << option;
    if (!reply) return std::string();
    EXPECT_EQ(reply->key, "okpdfto");
    EXPECT_EQ(reply->code(), 0) << input << " " << option;
    EXPECT_EQ(reply->field(2), input);
    return reply->field(3);
  }
  // The build machine's mutool draws every page of a document at 150 dpi into
  // "<folder>\<name>-<page>.png".
  void DrawWithMutool(const std::string& input, const std::string& name) {
    const int status = RunOnHost("mutool draw -q -r 150 -o '" + HostPath(m_refs) + "/" + name +
                                     "-%d.png' '" + HostPath(input) + "'",
                                 m_refs);
    ASSERT_EQ(status, 0) << "mutool draw " << input << " (is mupdf-tools installed?)";
  }
  std::string Reference(const std::string& name, int page) {
    return m_refs + "\\" + name + "-" + std::to_string(page) + ".png";
  }

  std::string m_out = Folder("out");
  std::string m_refs = m_dir / "refs";
};

TEST_F(PdfConvertTest, PagesBecomePngImagesAsTheBuildMachinesMupdfDrawsThem) {
  CreateDirectoryA(m_refs.c_str(), nullptr);
  const std::string latin = m_in + "latin.pdf", pictures = m_in + "pictures.pdf",
                    embedded = m_in + "chinese embedded.pdf", system = m_in + "中文 系统字体.pdf";
  WritePdf(latin, 3);
  WriteImagePdf(pictures);
  WriteChinesePdf(embedded, kChinese, true);
  WriteChinesePdf(system, kChinese, false);
  DrawWithMutool(latin, "latin");
  DrawWithMutool(pictures, "pictures");
  DrawWithMutool(embedded, "embedded");
  ProgramSide program;

  struct Case {
    std::string input, stem, reference;
    int pages;
  } const cases[] = {
      {latin, "latin", "latin", 3},
      {pictures, "pictures", "pictures", 2},
      {embedded, "chinese embedded", "embedded", 1},
      // The font the file lacks comes from the system: the same font the embedded one is.
      {system, "中文 系统字体", "embedded", 1},
  };
  int slot = 1;
  for (const Case& c : cases) {
    const std::string folder = Convert(program, c.input, "Image(.png)", "0-0", slot++);
    ASSERT_EQ(folder, m_out + c.stem + "_png");
    ASSERT_EQ(FilesIn(folder).size(), static_cast<size_t>(c.pages));
    for (int page = 1; page <= c.pages; ++page) {
      const Picture ours =
          ReadPicture(folder + "\\" + c.stem + "_" + std::to_string(page) + ".png");
      const Picture theirs = ReadPicture(Reference(c.reference, page));
      EXPECT_EQ(ours.width, 1275) << c.input;
      EXPECT_GT(Ink(theirs), 500u) << c.input << " page " << page;
      const Difference difference = Compare(ours, theirs);
      EXPECT_LT(difference.mean, 0.5) << c.input << " page " << page;
      EXPECT_LT(difference.farShare, 2e-4) << c.input << " page " << page;
    }
  }
  const std::vector<int> progress = ProgressOf(program, "pgpdfto", latin);
  ASSERT_GE(progress.size(), 3u);  // at least one a page
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(PdfConvertTest, JpgGifBmpAndEmfHoldTheSamePicture) {
  const std::string latin = m_in + "latin.pdf", pictures = m_in + "pictures.pdf";
  WritePdf(latin, 3);
  WriteImagePdf(pictures);
  ProgramSide program;
  int slot = 1;
  for (const std::string& input : {latin, pictures}) {
    const std::string stem = input == latin ? "latin" : "pictures";
    const std::string png = Convert(program, input, "Image(.png)", "2-2", slot++);
    const Picture page = ReadPicture(png + "\\" + stem + "_2.png");
    ASSERT_GT(Ink(page), 500u);
    struct Format {
      const char* option;
      const char* extension;
      double mean;  // the most the picture may differ on average
    } const formats[] = {
        {"Image(.bmp)", "bmp", 0},
        // A page of few colours keeps them exactly; pictures are mapped to a fixed table.
        {"Image(.gif)", "gif", input == latin ? 0.0 : 12.0},
        {"Image(.jpg)", "jpg", 3},
        {"Image(.emf)", "emf", 3},
    };
    for (const Format& format : formats) {
      const std::string folder = Convert(program, input, format.option, "2-2", slot++);
      ASSERT_EQ(folder, m_out + stem + "_" + format.extension);
      const std::string file = folder + "\\" + stem + "_2." + format.extension;
      ASSERT_EQ(FilesIn(folder), std::vector<std::string>{stem + "_2." + format.extension});
      Picture picture;
      if (std::string(format.extension) == "emf") {
        // A letter page: 215.9 x 279.4 mm.
        const auto frame = MetafileFrame(file);
        EXPECT_NEAR(frame.first, 21590, 2);
        EXPECT_NEAR(frame.second, 27940, 2);
        picture = PlayMetafile(file, page.width, page.height);
      } else {
        picture = ReadPicture(file);
      }
      const Difference difference = Compare(picture, page);
      EXPECT_LE(difference.mean, format.mean) << file;
      EXPECT_LT(difference.farShare, 0.01) << file;
    }
    slot = slot > 8 ? 1 : slot;
  }
}

TEST_F(PdfConvertTest, TextFilesAreUtf8WithAByteOrderMarkAndHoldThePagesText) {
  const std::string latin = m_in + "latin.pdf", embedded = m_in + "embedded.pdf",
                    system = m_in + "系统.pdf";
  WritePdf(latin, 3);
  WriteChinesePdf(embedded, kChinese, true);
  WriteChinesePdf(system, kChinese, false);
  ProgramSide program;
  EXPECT_EQ(ReadFileBytes(Convert(program, latin, "Txt(.txt)")),
            std::string(kBom) + "Page 1\r\n\r\nPage 2\r\n\r\nPage 3\r\n\r\n");
  EXPECT_EQ(ReadFileBytes(Convert(program, latin, "Txt(.txt)", "2-3", 2)),
            std::string(kBom) + "Page 2\r\n\r\nPage 3\r\n\r\n");
  EXPECT_EQ(FilesIn(m_out), (std::vector<std::string>{"latin(1).txt", "latin.txt"}));
  for (const std::string& chinese : {embedded, system})
    EXPECT_EQ(ReadFileBytes(Convert(program, chinese, "Txt(.txt)", "0-0", 3)),
              std::string(kBom) + kChineseUtf8 + "\r\n\r\n")
        << chinese;
}

TEST_F(PdfConvertTest, HtmlReadsBackAsOnePositionedBlockOfTextPerPage) {
  const std::string latin = m_in + "latin.pdf", pictures = m_in + "pictures.pdf",
                    system = m_in + "系统.pdf";
  WritePdf(latin, 3);
  WriteImagePdf(pictures);
  WriteChinesePdf(system, kChinese, false);
  ProgramSide program;

  const std::string path = Convert(program, latin, "Html(.html)", "2-3");
  ASSERT_EQ(path, m_out + "latin.html");
  pugi::xml_document html;
  ASSERT_TRUE(html.load_string(CloseImages(ReadFileBytes(path)).c_str()));
  const pugi::xml_node body = html.child("html").child("body");
  std::vector<std::string> ids, texts;
  for (const pugi::xml_node& page : body.children("div")) {
    ids.push_back(page.attribute("id").value());
    texts.push_back(TextOf(page));
    EXPECT_TRUE(Contains(page.attribute("style").value(), "width:612.0pt;height:792.0pt"));
    EXPECT_TRUE(Contains(page.child("p").attribute("style").value(), "left:72.0pt"));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"page2", "page3"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Page 2", "Page 3"}));

  // Pictures come inline; Chinese text as UTF-8.
  pugi::xml_document withPictures;
  ASSERT_TRUE(withPictures.load_string(
      CloseImages(ReadFileBytes(Convert(program, pictures, "Html(.html)", "1-1", 2))).c_str()));
  const pugi::xml_node image = withPictures.child("html").child("body").child("div").child("img");
  EXPECT_EQ(std::string(image.attribute("src").value()).compare(0, 11, "data:image/"), 0);
  pugi::xml_document chinese;
  ASSERT_TRUE(chinese.load_string(
      CloseImages(ReadFileBytes(Convert(program, system, "Html(.html)", "0-0", 3))).c_str()));
  EXPECT_EQ(TextOf(chinese.child("html").child("body").child("div")), kChineseUtf8);
}

TEST_F(PdfConvertTest, ALockedFileAsksForItsPasswordUntilTheRightOneComes) {
  const std::string locked = m_in + "locked.pdf";
  WritePdf(locked, 2, "secret");
  ProgramSide program;
  int slot = 1;
  for (const char* wrong : {"", "guess"}) {
    const auto asks =
        RunJob(program, Command("pdfto", locked, m_out, "0-0", wrong, "Txt(.txt)"), slot++);
    ASSERT_TRUE(asks) << wrong;
    EXPECT_EQ(asks->code(), -6) << wrong;
    EXPECT_EQ(asks->field(3), "Txt(.txt)");  // sent back as the option of the resubmission
  }
  EXPECT_TRUE(FilesIn(m_out).empty());
  const auto reply = RunJob(
      program,
      FormatResubmission("pdfto", FormatTarget(locked, m_out), "2-2", "secret", "Txt(.txt)"), slot);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), 0);
  EXPECT_EQ(ReadFileBytes(reply->field(3)), std::string(kBom) + "Page 2\r\n\r\n");
}

TEST_F(PdfConvertTest, DamagedFilesAndRangesWithoutPagesFailAndLeaveNothing) {
  const std::string junk = m_in + "junk.pdf", loop = m_in + "loop.pdf", fine = m_in + "fine.pdf";
  WriteFileBytes(junk, "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n" +
                           std::string(3000, '\xA7'));
  WriteFileBytes(loop,
                 "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                 "2 0 obj << /Type /Pages /Kids [2 0 R] /Count 1 >> endobj\n"
                 "trailer << /Root 1 0 R >>\n%%EOF\n");
  WritePdf(fine, 2);
  // The first page's content refers to an object the file does not have: the page cannot be
  // read, and would come out empty (the reference keeps its length, so the offsets stay right).
  const std::string noContent = m_in + "no content.pdf";
  std::string bytes = ReadFileBytes(fine);
  const size_t contents = bytes.find("/Contents ") + 10;
  const size_t number = bytes.find(' ', contents) - contents;
  ASSERT_EQ(bytes.compare(contents + number, 14, " 0 R /MediaBox"), 0);
  bytes.replace(contents, number + 14, std::string(number + 1, '9') + " 0 R/MediaBox");
  WriteFileBytes(noContent, bytes);
  ProgramSide program;
  struct Case {
    std::string input, range, option;
  } const cases[] = {
      {junk, "0-0", "Image(.png)"},      {loop, "0-0", "Txt(.txt)"},
      {loop, "0-0", "Image(.jpg)"},      {fine, "3-4", "Image(.png)"},
      {loop, "0-0", "Word(.docx)"},      {fine, "3-4", "Word(.doc)"},
      {fine, "3-4", "Excel(.xlsx)"},     {m_in + "missing.pdf", "0-0", "Html(.html)"},
      {noContent, "0-0", "Txt(.txt)"},   {noContent, "1-2", "Image(.png)"},
      {noContent, "0-0", "Html(.html)"}, {noContent, "0-0", "Word(.docx)"},
      {noContent, "0-0", "Excel(.xlsx)"}, {noContent, "1-1", "Excel(.xls)"},
      {loop, "0-0", "Ppt(.pptx)"},        {noContent, "0-0", "Ppt(.pptx)"},
      {noContent, "0-0", "Ppt(.ppt)"},
  };
  // More cases than job slots: each job has ended before its slot is taken again.
  int job = 0;
  for (const Case& c : cases) {
    const int slot = 1 + job++ % 10;
    const auto reply =
        RunJob(program, Command("pdfto", c.input, m_out, c.range, "", c.option), slot);
    ASSERT_TRUE(reply) << c.input << " " << c.option;
    EXPECT_EQ(reply->code(), -2) << c.input << " " << c.option;
  }
  EXPECT_TRUE(FilesIn(m_out).empty());
}

}  // namespace
