// Office files into PDF with the real converter and the machine's own LibreOffice, which the
// settings entry names: documents made by LibreOffice itself, read back with qpdf and mutool;
// and the ways such a job ends without a PDF.
#include "tests/converter/ConverterTest.h"
#include "tests/converter/OfficeFixtures.h"
#include "tests/converter/PdfFixtures.h"

namespace {

constexpr DWORD kOfficePatienceMs = 240000;

class OfficeTest : public ConverterTest {
 protected:
  void SetUp() override { ASSERT_FALSE(OfficeDocuments().empty()) << "LibreOffice made no documents"; }

  // A copy of a made document under another name in the input folder.
  std::string Input(const std::string& made, const std::string& name) {
    const std::string path = m_in + name;
    EXPECT_TRUE(CopyFileA((OfficeDocuments() + "\\" + made).c_str(), path.c_str(), FALSE));
    return path;
  }
  std::optional<Reply> Convert(ProgramSide& program, const std::string& input,
                               const std::string& out, const std::string& kind,
                               const std::string& range = "0-0") {
    return RunJob(program, Command("topdf", input, out, range, "", kind));
  }
  std::string Log() { return ReadFileBytes(m_dir / "LumvexConverter\\log\\Tarnel.log"); }
  // No private folder of a run is left in the temporary folder.
  std::vector<std::string> PrivateFolders() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::vector<std::string> left;
    for (const std::string& name : FilesIn(std::string(temp) + "."))
      if (name.rfind("Tarnel-office-", 0) == 0) left.push_back(name);
    return left;
  }

  std::string m_scratch = Folder("scratch");
};

TEST_F(OfficeTest, WordExcelAndPowerPointFilesBecomePdfsWithTheirTextAndPages) {
  WriteLibreOfficeSettings(m_dir.path(), kHostLibreOffice);
  const std::string out = Folder("输出");
  struct Case {
    const char* made;
    const char* name;
    const char* kind;
    int pages;
    const char* lastPageText;  // UTF-8
  } const cases[] = {
      {"word.docx", "季度 报告.docx", "word", 2, u8"第二页 文字"},
      {"word.doc", "季度 报告.doc", "word", 2, u8"第二页 文字"},
      {"sheet.xlsx", "表格.xlsx", "excel", 1, u8"苹果"},
      {"sheet.xls", "表格.xls", "excel", 1, u8"香蕉"},
      {"slides.pptx", "幻灯片.pptx", "ppt", 3, u8"第三张幻灯片"},
      {"slides.ppt", "幻灯片.ppt", "ppt", 3, u8"第三张幻灯片"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = Input(c.made, c.name);
    ProgramSide program;
    const auto reply = Convert(program, input, out, c.kind);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->key, "oktopdf");
    ASSERT_EQ(reply->code(), 0);
    EXPECT_EQ(reply->field(2), input);
    const std::string pdf = reply->field(3);
    // The second of two inputs with one name gets a number rather than replacing the first.
    const std::string stem = std::string(c.name).substr(0, std::string(c.name).rfind('.'));
    EXPECT_TRUE(pdf == out + stem + ".pdf" || pdf == out + stem + "(1).pdf") << pdf;
    EXPECT_EQ(PdfPageCount(pdf), c.pages);
    EXPECT_TRUE(Contains(PdfTextOnHost(pdf, m_scratch), c.lastPageText));
    // LibreOffice says nothing while it works: the bar still moves, and never claims the end.
    const std::vector<int> progress = ProgressOf(program, "pgtopdf", input);
    ASSERT_FALSE(progress.empty());
    EXPECT_LT(progress.back(), 100);
  }
  EXPECT_EQ(FilesIn(out).size(), 6u);
  EXPECT_TRUE(PrivateFolders().empty());
}

TEST_F(OfficeTest, APageRangeKeepsItsPagesAndAnOutputFolderIsOptional) {
  WriteLibreOfficeSettings(m_dir.path(), kHostLibreOffice);
  const std::string input = Input("word.docx", "两页.docx");
  ProgramSide program;
  const auto reply = Convert(program, input, "", "word", "2-2");
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->code(), 0);
  EXPECT_EQ(reply->field(3), m_in + "两页.pdf");
  EXPECT_EQ(PdfPageCount(reply->field(3)), 1);
  const std::string text = PdfTextOnHost(reply->field(3), m_scratch);
  EXPECT_TRUE(Contains(text, u8"第二页")) << text;
  EXPECT_FALSE(Contains(text, u8"第一页")) << text;
}

TEST_F(OfficeTest, PageCountsComeFromTheFilesWithoutLibreOffice) {
  const struct {
    std::string path, count;
  } expected[] = {
      {Input("word.docx", "两页.docx"), "2"},
      {Input("slides.pptx", "三张.pptx"), "3"},
      {Input("sheet.xlsx", "表格.xlsx"), "0"},  // a workbook does not say
      {Input("locked.doc", "加密.doc"), "-1"},
      {Input("locked.xls", "加密.xls"), "-1"},
  };
  ConverterProcess service(FormatPageServiceArguments(0));
  ASSERT_TRUE(service.started());
  {
    ProgramSide program;
    int tag = 0;
    for (const auto& e : expected)
      ASSERT_TRUE(program.Send(0, FormatPageQuery(ConversionFamily::topdf, tag++, e.path)));
    for (const auto& e : expected) {
      const auto reply = program.WaitForReply("ptopdf", e.path);
      ASSERT_TRUE(reply) << e.path;
      EXPECT_EQ(reply->field(1), e.count) << e.path;
    }
  }
  EXPECT_EQ(service.Wait(15000), 0);
}

// Every way such a job ends without a PDF: nothing is written, and the log says why.
TEST_F(OfficeTest, FailuresLeaveNothingBehindAndTheLogSaysWhy) {
  const std::string out = Folder("out");
  const std::string damaged = m_in + "损坏.docx";
  std::string bytes = ReadFileBytes(OfficeDocuments() + "\\word.docx");
  WriteFileBytes(damaged, bytes.substr(0, bytes.size() / 2));
  const std::string locked = Input("locked.doc", "加密.doc");
  const std::string word = Input("word.docx", "文档.docx");

  // No LibreOffice where the settings point, and none installed in the prefix.
  WriteLibreOfficeSettings(m_dir.path(), "C:\\nowhere\\soffice.exe");
  {
    ProgramSide program;
    const auto reply = Convert(program, word, out, "word");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code(), -2);
    EXPECT_TRUE(Contains(Log(), "LibreOffice is not installed"));
  }

  WriteLibreOfficeSettings(m_dir.path(), kHostLibreOffice);
  struct Case {
    std::string input;
    int code;
    const char* logged;
  } const cases[] = {
      {damaged, -2, "not a readable ZIP package"},
      // The program has no password to send for these files; -6 goes back without an option.
      {locked, -6, "protected by a password"},
  };
  for (const Case& c : cases) {
    ProgramSide program;
    const auto reply = Convert(program, c.input, out, "word");
    ASSERT_TRUE(reply) << c.input;
    EXPECT_EQ(reply->code(), c.code) << c.input;
    EXPECT_EQ(reply->field(3), "") << c.input;
    EXPECT_TRUE(Contains(Log(), c.logged)) << c.logged;
  }

  // LibreOffice past its time is ended with everything it started.
  WriteLibreOfficeSettings(m_dir.path(), kHostLibreOffice, "1");
  {
    ProgramSide program;
    const ULONGLONG start = GetTickCount64();
    const auto reply = Convert(program, word, out, "word");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code(), -2);
    EXPECT_LT(GetTickCount64() - start, 30000u);
    EXPECT_TRUE(Contains(Log(), "did not finish within 1 s"));
    // The signal has gone to the whole group; the last of it may take a moment to leave.
    bool running = true;
    for (int i = 0; i < 30 && (running = HostProcessRunning("Tarnel-office-", m_scratch)); ++i)
      Sleep(500);
    EXPECT_FALSE(running);
  }
  EXPECT_TRUE(FilesIn(out).empty());
  EXPECT_TRUE(PrivateFolders().empty());
}

}  // namespace
