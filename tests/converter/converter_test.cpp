// The real converter as the program meets it: started with the program's arguments, fed the
// program's own texts (formed by the pipeline's protocol code) through the channel's server
// half, with real files made here and outputs read back with qpdf.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "tests/converter/ConverterTest.h"
#include "tests/converter/ImageFiles.h"
#include "pipeline/ListFile.h"
#include "tests/converter/PdfFixtures.h"

namespace {

// A one-page document showing "Hello" whose page tree lists itself again, after its page or
// before it; the counts say one page. Without a cross-reference table: readers rebuild it.
std::string LoopedPageTree(bool loopFirst) {
  const std::string kids = loopFirst ? "[2 0 R 3 0 R]" : "[3 0 R 2 0 R]";
  return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids " + kids + " /Count 1 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R\n"
         "  /Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
         "4 0 obj << /Length 37 >> stream\nBT /F1 24 Tf 20 100 Td (Hello) Tj ET\nendstream\n"
         "endobj\n"
         "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
         "trailer << /Root 1 0 R /Size 6 >>\n%%EOF\n";
}

// The file encrypted with AES-128 and the password, its crypt filter stating a key length of 5
// bytes: one reader takes the length as it stands and fails every password, the other keeps
// to the 16 bytes that AES-128 has.
void WriteBadKeyLengthPdf(const std::string& path, const std::string& plain,
                          const std::string& password) {
  QPDF pdf;
  pdf.processFile(plain.c_str());
  QPDFWriter writer(pdf, path.c_str());
  writer.setStaticID(true);
  writer.setR4EncryptionParametersInsecure(password.c_str(), "owner", true, true, true, true, true,
                                           true, qpdf_r3p_full, true, true);
  writer.write();
  std::string bytes = ReadFileBytes(path);
  const size_t length = bytes.find("/AESV2 /Length 16");
  ASSERT_NE(length, std::string::npos);
  bytes.replace(length, 17, "/AESV2 /Length 05");
  WriteFileBytes(path, bytes);
}

// Overwrites the cross-reference table, which a reader then has to rebuild by scanning.
void GarbleXref(const std::string& path) {
  std::string bytes = ReadFileBytes(path);
  const size_t xref = bytes.rfind("\nxref") + 1, trailer = bytes.find("trailer", xref);
  ASSERT_NE(trailer, std::string::npos);
  // The line break before "trailer" stays: a reader finds the trailer at the start of a line.
  bytes.replace(xref, trailer - 1 - xref, trailer - 1 - xref, '#');
  WriteFileBytes(path, bytes);
}

TEST_F(ConverterTest, PageServiceStartedBeforeTheSlotsCountsUntilTheProgramCloses) {
  const std::string twelve = m_in + "twelve.pdf", named = m_in + "季度 报告億塡.pdf",
                    locked = m_in + "locked.pdf", repaired = m_in + "repaired.pdf",
                    junk = m_in + "junk.pdf", missing = m_in + "missing.pdf",
                    png = m_in + "photo.png", tiff = m_in + "scan.tif", docx = m_in + "letter.docx";
  WritePdf(twelve, 12);
  WritePdf(named, 3);
  WritePdf(locked, 2, "secret");
  WritePdf(repaired, 3);
  GarbleXref(repaired);
  WriteFileBytes(junk, "%PDF-1.4\n" + std::string(4000, '\x9c'));
  ASSERT_TRUE(WriteImageFile(png, L"image/png", 20, 10, true));
  ASSERT_TRUE(WriteImageFile(tiff, L"image/tiff", 20, 10, false, 2));
  WriteFileBytes(docx, "PK\x03\x04 not really a document");

  ConverterProcess service(FormatPageServiceArguments(0));
  ASSERT_TRUE(service.started());
  Sleep(1500);  // the program makes its slots a moment after starting the service
  {
    ProgramSide program;
    struct Expected {
      ConversionFamily family;
      std::string path, key, count;
    } const expected[] = {
        {ConversionFamily::pdfto, twelve, "ppdfto", "12"},
        {ConversionFamily::operto, named, "poperto", "3"},
        {ConversionFamily::operto, locked, "poperto", "-1"},
        {ConversionFamily::pdfto, repaired, "ppdfto", "3"},
        {ConversionFamily::pdfto, junk, "ppdfto", "0"},
        {ConversionFamily::operto, missing, "poperto", "0"},
        {ConversionFamily::operto, tiff, "poperto", "2"},  // a picture for text recognition
        {ConversionFamily::topdf, png, "ptopdf", "1"},
        {ConversionFamily::topdf, tiff, "ptopdf", "2"},
        {ConversionFamily::topdf, docx, "ptopdf", "0"},
    };
    int tag = 0;
    for (const Expected& e : expected)
      ASSERT_TRUE(program.Send(0, FormatPageQuery(e.family, tag++, e.path)));
    for (const Expected& e : expected) {
      const auto reply = program.WaitForReply(e.key, e.path);
      ASSERT_TRUE(reply) << e.path;
      EXPECT_EQ(reply->slot, 0);
      EXPECT_EQ(reply->field(1), e.count) << e.path;
    }
  }
  // Releasing the channel tells the service to leave.
  EXPECT_EQ(service.Wait(15000), 0);
}

TEST_F(ConverterTest, SplitMakesOnePdfPerPageOfTheRangeAndNeverReplacesAnOutput) {
  const std::string input = m_in + "季度 报告億塡.pdf";
  const std::string out = Folder("out put");
  WritePdf(input, 3);
  ProgramSide program;
  const auto reply = RunJob(program, Command("operto", input, out, "2-3", "", "split"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->key, "okoperto");
  EXPECT_EQ(reply->code(), 0);
  EXPECT_EQ(reply->field(2), input);
  const std::string folder = out + "季度 报告億塡_split";
  ASSERT_EQ(reply->field(3), folder);
  EXPECT_EQ(FilesIn(folder),
            (std::vector<std::string>{"季度 报告億塡_2.pdf", "季度 报告億塡_3.pdf"}));
  for (int page : {2, 3}) {
    const std::string part = folder + "\\季度 报告億塡_" + std::to_string(page) + ".pdf";
    EXPECT_EQ(PdfPageCount(part), 1);
    EXPECT_TRUE(Contains(PageContent(part, 1), "(Page " + std::to_string(page) + ")"));
  }
  const std::vector<int> progress = ProgressOf(program, "pgoperto", input);
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LE(progress.back(), 100);

  const auto again = RunJob(program, Command("operto", input, out, "0-0", "", "split"), 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->field(3), folder + "(1)");
  EXPECT_EQ(FilesIn(folder + "(1)").size(), 3u);
  EXPECT_EQ(FilesIn(folder).size(), 2u);
}

TEST_F(ConverterTest, MergeJoinsTheListedFilesWithTheirRangesAndPasswords) {
  const std::string a = m_in + "a.pdf", b = m_in + "b.pdf";
  const std::string out = Folder("out");
  WritePdf(a, 3);
  WritePdf(b, 2, "secret");
  ProgramSide program;

  const auto list = WriteListFile("operto", {a, b}, {"2-3", "0-0"}, {"", "secret"}, "merge");
  ASSERT_TRUE(list);
  const auto reply =
      RunJob(program, Command("operto", list->path, out, "0-0", list->digest, "merge"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), 0);
  EXPECT_EQ(reply->field(2), list->path);
  ASSERT_EQ(reply->field(3), out + "a_merged.pdf");
  EXPECT_EQ(PdfPageCount(reply->field(3)), 4);
  EXPECT_FALSE(PdfIsEncrypted(reply->field(3)));
  const char* pages[] = {"(Page 2)", "(Page 3)", "(Page 1)", "(Page 2)"};
  for (int page = 1; page <= 4; ++page)
    EXPECT_TRUE(Contains(PageContent(reply->field(3), page), pages[page - 1])) << page;

  // Without the password the job asks for one; with a digest that is not the file's it fails.
  const auto locked = WriteListFile("operto", {a, b}, {"0-0", "0-0"}, {"", ""}, "merge");
  ASSERT_TRUE(locked);
  const auto asks =
      RunJob(program, Command("operto", locked->path, out, "0-0", locked->digest, "merge"), 2);
  ASSERT_TRUE(asks);
  EXPECT_EQ(asks->code(), -6);
  EXPECT_EQ(asks->field(3), "merge");
  const auto tampered =
      RunJob(program, Command("operto", list->path, out, "0-0", locked->digest, "merge"), 3);
  ASSERT_TRUE(tampered);
  EXPECT_EQ(tampered->code(), -2);
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"a_merged.pdf"});
}

TEST_F(ConverterTest, CompressShrinksAFileBesideItsInputKeepsItsProtectionAndLogsBothSizes) {
  const std::string input = m_in + "big.pdf";
  WritePdf(input, 3, "", true);
  ProgramSide program;
  const auto reply = RunJob(program, Command("operto", input, "", "0-0", "", "compress"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), 0);
  const std::string output = m_in + "big_compressed.pdf";
  ASSERT_EQ(reply->field(3), output);
  const size_t before = ReadFileBytes(input).size(), after = ReadFileBytes(output).size();
  EXPECT_LT(after * 4, before) << before << " -> " << after;
  EXPECT_EQ(PdfPageCount(output), 3);
  EXPECT_TRUE(Contains(PageContent(output, 3), "(Page 3)"));
  const std::string log = ReadFileBytes(m_dir / "LumvexConverter\\log\\Tarnel.log");
  EXPECT_TRUE(Contains(log, "compressed " + std::to_string(before) + " bytes to " +
                                std::to_string(after) + " bytes"))
      << log;

  // A protected file stays protected: compressing is no way around its password.
  const std::string locked = m_in + "locked.pdf";
  WritePdf(locked, 3, "secret", true);
  const auto lockedReply = RunJob(program, Command("operto", locked, "", "0-0", "secret", "compress"), 2);
  ASSERT_TRUE(lockedReply);
  EXPECT_EQ(lockedReply->code(), 0);
  EXPECT_EQ(PdfPageCount(lockedReply->field(3)), -1);
  EXPECT_EQ(PdfPageCount(lockedReply->field(3), "secret"), 3);
  EXPECT_LT(ReadFileBytes(lockedReply->field(3)).size(), ReadFileBytes(locked).size());
}

TEST_F(ConverterTest, DecryptNeedsTheRightPasswordAndThenRemovesTheEncryption) {
  const std::string input = m_in + "locked.pdf";
  const std::string out = Folder("out");
  WritePdf(input, 2, "secret");
  ProgramSide program;
  int slot = 1;
  for (const char* wrong : {"", "guess"}) {
    const auto asks =
        RunJob(program, Command("operto", input, out, "0-0", wrong, "decrypt"), slot++);
    ASSERT_TRUE(asks) << wrong;
    EXPECT_EQ(asks->code(), -6) << wrong;
    EXPECT_EQ(asks->field(2), input);
    EXPECT_EQ(asks->field(3), "decrypt");  // sent back as the option of the resubmission
  }
  EXPECT_TRUE(FilesIn(out).empty());

  // The program resubmits with the password the user typed.
  const auto reply = RunJob(
      program, FormatResubmission("operto", FormatTarget(input, out), "0-0", "secret", "decrypt"),
      slot);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), 0);
  ASSERT_EQ(reply->field(3), out + "locked_decrypted.pdf");
  EXPECT_FALSE(PdfIsEncrypted(reply->field(3)));
  EXPECT_EQ(PdfPageCount(reply->field(3)), 2);
}

TEST_F(ConverterTest, ImageExtractionWritesJpegImagesAsTheyAreAndEncodesTheOthers) {
  const std::string input = m_in + "pictures.pdf";
  const std::string out = Folder("out");
  const std::string jpeg = WriteImagePdf(input);
  ProgramSide program;
  const auto reply = RunJob(program, Command("operto", input, out, "0-0", "", "tojpg"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code(), 0);
  const std::string folder = out + "pictures_images";
  ASSERT_EQ(reply->field(3), folder);
  // The JPEG shown on both pages is written once.
  ASSERT_EQ(FilesIn(folder), (std::vector<std::string>{"page1_1.jpg", "page2_1.jpg"}));
  EXPECT_EQ(ReadFileBytes(folder + "\\page1_1.jpg"), jpeg);
  const std::string encoded = ReadFileBytes(folder + "\\page2_1.jpg");
  EXPECT_EQ(encoded.compare(0, 2, "\xFF\xD8"), 0);
  EXPECT_EQ(ImageFileSize(folder + "\\page2_1.jpg"), std::make_pair(8, 4));
}

TEST_F(ConverterTest, ImagesBecomePdfPagesSizedToThem) {
  const std::string out = Folder("out");
  const std::string jpg = m_in + "photo.jpg", png = m_in + "clear.png", bmp = m_in + "plain.bmp",
                    gif = m_in + "icon.gif", tif = m_in + "scan.tif";
  const std::string jpeg = MakeJpeg(32, 16);
  WriteFileBytes(jpg, jpeg);
  ASSERT_TRUE(WriteImageFile(png, L"image/png", 40, 10, true));
  ASSERT_TRUE(WriteImageFile(bmp, L"image/bmp", 10, 20));
  // A one-pixel GIF: the GIF encoder under Wine writes files without picture data.
  const char tinyGif[] =
      "GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;";
  WriteFileBytes(gif, std::string(tinyGif, sizeof tinyGif - 1));
  ASSERT_TRUE(WriteImageFile(tif, L"image/tiff", 30, 10, false, 2));
  ProgramSide program;

  const auto single =
      RunJob(program, FormatCommand("topdf", 3, FormatTarget(png, out), "0-0", "", "img"));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->key, "oktopdf");
  EXPECT_EQ(single->code(), 0);
  ASSERT_EQ(single->field(3), out + "clear.pdf");
  EXPECT_EQ(PdfPageCount(single->field(3)), 1);
  const auto size = PageSizeOf(single->field(3), 1);
  EXPECT_NEAR(size.first / size.second, 4.0, 0.01);

  const auto list = WriteListFile("topdf", {jpg, bmp, gif, tif}, {"0-0", "0-0", "0-0", "0-0"},
                                  {"", "", "", ""}, "imgall");
  ASSERT_TRUE(list);
  const auto all =
      RunJob(program, Command("topdf", list->path, out, "0-0", list->digest, "imgall"), 2);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->code(), 0);
  ASSERT_EQ(all->field(3), out + "photo_combined.pdf");
  EXPECT_EQ(PdfPageCount(all->field(3)), 5);
  std::string filter;
  EXPECT_EQ(FirstImageData(all->field(3), 1, &filter), jpeg);  // passed through unchanged
  EXPECT_EQ(filter, "/DCTDecode");
  EXPECT_NEAR(PageSizeOf(all->field(3), 2).second / PageSizeOf(all->field(3), 2).first, 2.0, 0.01);
}

TEST_F(ConverterTest, WhatTheConverterCannotDoEndsAtOnceWithAFailureAndNoOutput) {
  const std::string pdf = m_in + "a.pdf", docx = m_in + "letter.docx";
  const std::string out = Folder("out");
  WritePdf(pdf, 2);
  WriteFileBytes(docx, "PK\x03\x04 not really a document");
  ProgramSide program;
  struct Case {
    std::string command, key;
  } const cases[] = {
      {FormatCommand("pdfto", 1, FormatTarget(pdf, out), "0-0", "", "Excel(.csv)"), "okpdfto"},
      {FormatCommand("topdf", 0, FormatTarget(docx, out), "0-0", "", "word"), "oktopdf"},
      {FormatCommand("topdf", 0, FormatTarget(docx, out), "0-0", "", "img"), "oktopdf"},
      {FormatCommand("operto", 0, FormatTarget(docx, out), "0-0", "", "ocrto"), "okoperto"},
      {FormatCommand("operto", 0, FormatTarget(pdf, out), "5-9", "", "split"), "okoperto"},
  };
  int slot = 1;
  for (const Case& c : cases) {
    const auto reply = RunJob(program, c.command, slot++);
    ASSERT_TRUE(reply) << c.command;
    EXPECT_EQ(reply->key, c.key) << c.command;
    EXPECT_EQ(reply->code(), -2) << c.command;
  }
  EXPECT_TRUE(FilesIn(out).empty());
}

TEST_F(ConverterTest, DamagedOrBrokenInputFailsCleanlyAndARepairableFileConverts) {
  const std::string junk = m_in + "junk.pdf", cut = m_in + "cut.pdf",
                    repaired = m_in + "repaired.pdf";
  const std::string out = Folder("out");
  WriteFileBytes(junk, "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n" +
                           std::string(3000, '\xA7'));
  WritePdf(cut, 3, "", true);
  const std::string whole = ReadFileBytes(cut);
  WriteFileBytes(cut, whole.substr(0, whole.size() * 6 / 10));
  WritePdf(repaired, 3);
  GarbleXref(repaired);
  ProgramSide program;

  for (const std::string& bad : {junk, cut}) {
    const auto reply = RunJob(program, Command("operto", bad, out, "0-0", "", "compress"));
    ASSERT_TRUE(reply) << bad;
    EXPECT_EQ(reply->code(), -2) << bad;
  }
  EXPECT_TRUE(FilesIn(out).empty());
  const auto fixed = RunJob(program, Command("operto", repaired, out, "0-0", "", "compress"), 2);
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->code(), 0);
  EXPECT_EQ(PdfPageCount(fixed->field(3)), 3);

  // A command that cannot be read still ends its job, so the program frees the slot.
  const auto broken = RunJob(program, "1<operto|zz|broken>", 3);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->key, "okoperto");
  EXPECT_EQ(broken->code(), -2);
}

// Damaged files of the kinds found in the wild. Whatever a file is, the page count and every
// kind of job read it alike: a file without a readable page fails them all, one that one of
// them reads the others read too, and a success is never reported for an output that is not
// there and right.
TEST_F(ConverterTest, DamagedFilesGetTheSameAnswerFromThePageCountAndEveryJob) {
  const std::string plain = m_in + "plain.pdf";
  WritePdf(plain, 3);
  const std::string whole = ReadFileBytes(plain);
  const size_t afterTree = whole.find("endobj", whole.find("/Type /Pages")) + 7;
  std::string misspelt = whole;
  misspelt.replace(misspelt.rfind("/Size"), 5, "/Siqe");

  struct Row {
    const char* name;
    std::string bytes;       // the file, unless it is made below
    std::string password;    // given with the jobs
    int pages;               // the page count's answer, asked without a password
    int code;                // every job's result
    int compressCode;        // compress's, where its written file cannot be read back
  } rows[] = {
      {"cut after its page tree", whole.substr(0, afterTree), "", 0, -2, -2},
      {"cut in half", whole.substr(0, whole.size() / 2), "", 0, -2, -2},
      {"trailer key misspelt", misspelt, "", 3, 0, -2},
      {"page tree loops after its page", LoopedPageTree(false), "", 1, 0, 0},
      {"page tree loops before its page", LoopedPageTree(true), "", 1, 0, 0},
      {"bad key length", "", "", -1, -6, -6},
      {"bad key length with its password", "", "secret", -1, 0, 0},
  };
  ConverterProcess service(FormatPageServiceArguments(0));
  ProgramSide program;
  int slot = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string input = m_in + row.name + ".pdf", out = Folder(row.name);
    if (row.bytes.empty()) {
      ASSERT_NO_FATAL_FAILURE(WriteBadKeyLengthPdf(input, plain, "secret"));
    } else {
      WriteFileBytes(input, row.bytes);
    }
    ASSERT_TRUE(program.Send(0, FormatPageQuery(ConversionFamily::operto, slot, input)));
    const auto count = program.WaitForReply("poperto", input);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->code(), row.pages);

    const int pages = row.pages > 0 ? row.pages : 3;
    const struct {
      const char *verb, *option;
    } jobs[] = {{"pdfto", "Txt(.txt)"},  {"pdfto", "Html(.html)"},  {"pdfto", "Image(.png)"},
                {"operto", "split"}, {"operto", "compress"}, {"operto", "decrypt"}};
    for (const auto& job : jobs) {
      const auto reply = RunJob(
          program, Command(job.verb, input, out, "0-0", row.password, job.option), 1 + slot++ % 10);
      ASSERT_TRUE(reply) << job.option;
      const bool compress = std::string(job.option) == "compress";
      const int expected = compress ? row.compressCode : row.code;
      EXPECT_EQ(reply->code(), expected) << job.option;
      if (reply->code() != 0 || expected != 0) continue;
      const std::string output = reply->field(3), option = job.option;
      if (option == "compress" || option == "decrypt") {
        EXPECT_EQ(PdfPageCount(output, compress ? row.password : ""), pages) << option;
      } else if (option == "Txt(.txt)" || option == "Html(.html)") {
        const std::string text = ReadFileBytes(output);
        EXPECT_TRUE(Contains(text, "Page 1") || Contains(text, "Hello")) << option;
      } else {
        EXPECT_EQ(FilesIn(output).size(), static_cast<size_t>(pages)) << option;
      }
    }
    // A job that fails leaves nothing behind.
    if (row.code != 0) {
      EXPECT_TRUE(FilesIn(out).empty());
    }
  }
  const std::string log = ReadFileBytes(m_dir / "LumvexConverter\\log\\Tarnel.log");
  EXPECT_TRUE(Contains(log, "trailer key misspelt_compressed.pdf cannot be read back")) << log;
}

// A program that crashes or is ended from the task manager never closes the channel: its page-
// count service and a job half way through end all the same, and the job's outputs go.
TEST_F(ConverterTest, InstancesEndWithTheProgramThatStartedThemAndLeaveNoPartialOutput) {
  const std::string input = m_in + "long.pdf", out = Folder("out");
  WritePdf(input, 40, "", true);
  ProgramSide channel;  // the slots outlive the program here: only its process goes
  ConverterProcess program(FormatPageServiceArguments(0), "converter_parent.exe");
  ConverterProcess jobs("1 " + Command("pdfto", input, out, "0-0", "", "Image(.png)"),
                        "converter_parent.exe");
  ASSERT_TRUE(program.started() && jobs.started());
  ASSERT_TRUE(channel.Send(0, FormatPageQuery(ConversionFamily::pdfto, 0, input)));
  const auto count = channel.WaitForReply("ppdfto", input);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->code(), 40);
  const std::string folder = out + "long_png";
  const ULONGLONG deadline = GetTickCount64() + 60000;
  while (FilesIn(folder).size() < 2 && GetTickCount64() < deadline) Sleep(50);
  ASSERT_GE(FilesIn(folder).size(), 2u);
  ASSERT_EQ(RunningConverters(), 2);

  program.Kill();
  jobs.Kill();
  EXPECT_TRUE(NoConverterWithin(8000)) << RunningConverters() << " still running";
  EXPECT_TRUE(FilesIn(out).empty());
  for (const Reply& reply : channel.Replies()) EXPECT_NE(reply.key, "okpdfto");
  const std::string log = ReadFileBytes(m_dir / "LumvexConverter\\log\\Tarnel.log");
  EXPECT_TRUE(Contains(log, "the program has ended")) << log;
}

}  // namespace
