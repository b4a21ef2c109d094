// Real files through the real program: the main window, its worker threads and the channel,
// with our own converter, Tarnel.exe, beside the test program as the program finds it. The files
// are made here with qpdf and GDI+, and the outputs are read back with qpdf (Word documents with
// minizip and pugixml).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/DialogTestSupport.h"
#include "tests/converter/DocxText.h"
#include "storage/HistoryStore.h"
#include "tests/converter/ImageFiles.h"
#include "pipeline/ui/JobRow.h"
#include "pipeline/Catalogue.h"
#include "toolkit/controls/List.h"
#include "tests/app/MainWindowHarness.h"
#include "tests/converter/OfficeFixtures.h"
#include "tests/converter/PdfFixtures.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "tests/converter/WordSourcePdf.h"

namespace {

// Office files wait for LibreOffice, which starts anew for each.
constexpr int kConversionPatienceMs = 180000;

// Answers the next password dialog with the text, as a user types it and presses "提交".
void AnswerPasswordDialog(const std::string& password) {
  HWND dialog = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (dialog = FindWindowA("UIPassWordWnd", nullptr)) != nullptr; },
                        kConversionPatienceMs));
  // The window exists a moment before it is shown and laid out; a click before that would miss.
  ASSERT_TRUE(PumpUntil([&] {
    const CControl* button = IsWindowVisible(dialog) ? ControlOf(dialog, "btn_ok") : nullptr;
    return button && button->GetPos().right > button->GetPos().left;
  }, 5000));
  ASSERT_NO_FATAL_FAILURE(TypePassword(dialog, password));
  ClickControl(dialog, "btn_ok");
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }, 5000));
}

class RealConversionTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_runtime.ok());
    ASSERT_TRUE(Open());
  }

  void TearDown() override {
    if (HasFailure()) std::printf("%s", ReadFileBytes(DataFolder() + "\\log\\Tarnel.log").c_str());
  }

  // Chooses the work area and its kind, starts the family's conversion, answers the password
  // dialog when one is given, and waits until the last job has answered.
  void ConvertAll(int list, const std::string& kind, const char* password = nullptr) {
    Select(FamilyInfoOf(static_cast<ConversionFamily>(list)).workAreaOption);
    Select(kind);
    ClickStart(list);
    if (password) {
      ASSERT_NO_FATAL_FAILURE(AnswerPasswordDialog(password));
    }
    ASSERT_TRUE(PumpUntil([&] { return Idle(list); }, kConversionPatienceMs));
  }
  void AddOperFile(const std::string& path) { wnd().RegisterOperFile(true, true, path); }
  bool PagesShown(int list, int index, const std::string& text) {
    return PumpUntil([&] { return Row(list, index).PageText() == text; }, kConversionPatienceMs);
  }

  // Most inputs have Chinese names: the whole road carries GBK paths.
  std::string In(const std::string& name) const { return m_files.path() + "\\" + name; }
  // A copy of a document LibreOffice made, under the name, as a row of "其他转PDF".
  void AddOfficeFile(const std::string& made, const std::string& name) {
    ASSERT_TRUE(CopyFileA((OfficeDocuments() + "\\" + made).c_str(), In(name).c_str(), FALSE));
    wnd().RegisterToPdfFile(In(name));
  }
  std::string ProfileFolder() const { return DataFolder().substr(0, DataFolder().rfind('\\')); }

  TempFolder m_files;
  RuntimeKey m_runtime{true};
};

TEST_F(RealConversionTest, PageCountsOfRealFilesReachTheirRows) {
  WritePdf(In("十二页.pdf"), 12);
  WritePdf(In("locked.pdf"), 2, "s3cret");
  ASSERT_TRUE(WriteImageFile(In("photo.png"), L"image/png", 40, 30));
  wnd().RegisterPdfToFile(1, In("十二页.pdf"));
  AddOperFile(In("locked.pdf"));
  wnd().RegisterToPdfFile(In("photo.png"));
  EXPECT_TRUE(PagesShown(0, 0, "12")) << Row(0, 0).PageText();
  EXPECT_TRUE(PagesShown(2, 0, "有密码")) << Row(2, 0).PageText();
  EXPECT_TRUE(PagesShown(1, 0, "1")) << Row(1, 0).PageText();
}

TEST_F(RealConversionTest, SplitWritesOnePdfPerPageOfTheRange) {
  WritePdf(In("三页.pdf"), 3);
  AddOperFile(In("三页.pdf"));
  Row(2, 0).SetPageRange("2-3");
  ConvertAll(2, "opt_pdfsplit");
  ASSERT_EQ(Row(2, 0).ProgressText(), "转换成功");
  const std::string split = Row(2, 0).OutputPath();
  EXPECT_EQ(split, In("三页_split"));
  for (int page : {2, 3}) {
    const std::string part = split + "\\三页_" + std::to_string(page) + ".pdf";
    EXPECT_EQ(PdfPageCount(part), 1) << part;
    EXPECT_NE(PageContent(part, 1).find("Page " + std::to_string(page)), std::string::npos) << part;
  }
  EXPECT_EQ(GetFileAttributesA((split + "\\三页_1.pdf").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RealConversionTest, CompressShrinksAFileWithUncompressedStreams) {
  WritePdf(In("松散.pdf"), 4, std::string(), true);
  AddOperFile(In("松散.pdf"));
  ConvertAll(2, "opt_pdfcompress");
  ASSERT_EQ(Row(2, 0).ProgressText(), "转换成功");
  const std::string compressed = Row(2, 0).OutputPath();
  EXPECT_EQ(compressed, In("松散_compressed.pdf"));
  EXPECT_EQ(PdfPageCount(compressed), 4);
  EXPECT_LT(ReadFileBytes(compressed).size(), ReadFileBytes(In("松散.pdf")).size());
}

TEST_F(RealConversionTest, DecryptWithoutAPasswordAsksForItThroughTheDialog) {
  WritePdf(In("加密.pdf"), 2, "s3cret");
  AddOperFile(In("加密.pdf"));
  ASSERT_TRUE(PagesShown(2, 0, "有密码"));
  ASSERT_NO_FATAL_FAILURE(ConvertAll(2, "opt_pdfdecode", "s3cret"));
  ASSERT_EQ(Row(2, 0).ProgressText(), "转换成功");
  EXPECT_EQ(Row(2, 0).Password(), "s3cret");
  const std::string decrypted = Row(2, 0).OutputPath();
  EXPECT_EQ(decrypted, In("加密_decrypted.pdf"));
  EXPECT_FALSE(PdfIsEncrypted(decrypted));
  EXPECT_EQ(PdfPageCount(decrypted), 2);
}

TEST_F(RealConversionTest, MergeAsksForTheEncryptedFilesPasswordAndJoinsAllRows) {
  WritePdf(In("第一.pdf"), 3);
  WritePdf(In("加密.pdf"), 2, "s3cret");
  AddOperFile(In("第一.pdf"));
  AddOperFile(In("加密.pdf"));
  ASSERT_TRUE(PagesShown(2, 1, "有密码"));
  ASSERT_NO_FATAL_FAILURE(ConvertAll(2, "opt_pdfmerge", "s3cret"));
  EXPECT_TRUE(PumpUntil([&] { return Row(2, 1).Password() == "s3cret"; }));
  const std::string merged = In("第一_merged.pdf");
  EXPECT_EQ(PdfPageCount(merged), 5) << merged;
  EXPECT_FALSE(PdfIsEncrypted(merged));
  EXPECT_NE(PageContent(merged, 5).find("Page 2"), std::string::npos);
}

TEST_F(RealConversionTest, ImagesBecomeOnePdfAndPdfBecomesText) {
  ASSERT_TRUE(WriteImageFile(In("a.png"), L"image/png", 60, 40));
  ASSERT_TRUE(WriteFileBytes(In("b.jpg"), MakeJpeg(30, 50)));
  wnd().RegisterToPdfFile(In("a.png"));
  wnd().RegisterToPdfFile(In("b.jpg"));
  ConvertAll(1, "opt_imageinonepdf");
  const std::string combined = In("a_combined.pdf");
  EXPECT_EQ(PdfPageCount(combined), 2) << combined;
  // Each page has its image's shape.
  const auto [width, height] = PageSizeOf(combined, 2);
  EXPECT_DOUBLE_EQ(width * 50, height * 30);

  WritePdf(In("文本.pdf"), 2);
  Select("opt_pdf2other");
  Select("opt_pdf2txt");
  wnd().RegisterPdfToFile(wnd().SelectedFormatIndex(), In("文本.pdf"));
  ConvertAll(0, "opt_pdf2txt");
  ASSERT_EQ(Row(0, 0).ProgressText(), "转换成功");
  EXPECT_EQ(Row(0, 0).OutputPath(), In("文本.txt"));
  const std::string text = ReadFileBytes(In("文本.txt"));
  EXPECT_NE(text.find("Page 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
}

TEST_F(RealConversionTest, AFolderOfJpegPicturesBecomesOnePdfEachUnderEitherName) {
  const std::string folder = In("相册");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  for (const char* name : {"a.jpg", "b.jpeg", "c.JPEG"})
    ASSERT_TRUE(WriteFileBytes(folder + "\\" + name, MakeJpeg(40, 20)));
  CMorvaneWndTestApi::AddFolderFiles(wnd(), 1, folder);
  ASSERT_EQ(List(1).GetCount(), 2);
  ConvertAll(1, "opt_img2pdf");
  for (int row = 0; row < 2; ++row) {
    const std::string pdf = folder + (Row(1, row).FileName() == "a.jpg" ? "\\a.pdf" : "\\b.pdf");
    SCOPED_TRACE(Row(1, row).FileName());
    EXPECT_EQ(Row(1, row).ProgressText(), "转换成功");
    EXPECT_EQ(Row(1, row).OutputPath(), pdf);
    EXPECT_EQ(PdfPageCount(pdf), 1);
  }
}

TEST_F(RealConversionTest, PdfBecomesAWordDocumentOfFlowingParagraphsAndItsRichTextTwin) {
  const WordSource source = WriteWordSourcePdf(In("报告.pdf"));
  Select("opt_pdf2other");
  Select("opt_morvane");
  Select("opt_docx");
  wnd().RegisterPdfToFile(wnd().SelectedFormatIndex(), In("报告.pdf"));
  ConvertAll(0, "opt_morvane");
  ASSERT_EQ(Row(0, 0).ProgressText(), "转换成功");
  ASSERT_EQ(Row(0, 0).OutputPath(), In("报告.docx"));
  const DocxBody body = ReadDocxBody(In("报告.docx"));
  EXPECT_EQ(body.paragraphs, source.paragraphs);
  EXPECT_EQ(body.tableRows.size(), 3u);

  // The other Word entry, chosen for every row, writes the same document as rich text.
  Select("opt_doc");
  ConvertAll(0, "opt_morvane");
  ASSERT_EQ(Row(0, 0).ProgressText(), "转换成功");
  ASSERT_EQ(Row(0, 0).OutputPath(), In("报告.doc"));
  EXPECT_EQ(ReadFileBytes(In("报告.doc")).compare(0, 6, "{\\rtf1"), 0);
}

TEST_F(RealConversionTest, ADamagedOfficeFileFailsAtOnceWithoutAnOutput) {
  WriteFileBytes(In("letter.docx"), "PK\x03\x04 a document");
  wnd().RegisterToPdfFile(In("letter.docx"));
  ConvertAll(1, "opt_word2pdf");
  EXPECT_EQ(Row(1, 0).ProgressText(), "转换失败");
  EXPECT_EQ(Row(1, 0).OutputPath(), "");
  EXPECT_EQ(GetFileAttributesA(In("letter.pdf").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RealConversionTest, OfficeFilesBecomePdfsThroughTheMachinesLibreOffice) {
  ASSERT_FALSE(OfficeDocuments().empty());
  WriteLibreOfficeSettings(ProfileFolder(), kHostLibreOffice);
  ASSERT_NO_FATAL_FAILURE(AddOfficeFile("word.docx", "季度报告.docx"));
  ASSERT_NO_FATAL_FAILURE(AddOfficeFile("slides.pptx", "幻灯片.pptx"));
  ASSERT_NO_FATAL_FAILURE(AddOfficeFile("sheet.xls", "表格.xls"));
  // The counts the files state, read without LibreOffice; a workbook states none.
  EXPECT_TRUE(PagesShown(1, 0, "2")) << Row(1, 0).PageText();
  EXPECT_TRUE(PagesShown(1, 1, "3")) << Row(1, 1).PageText();
  EXPECT_TRUE(PagesShown(1, 2, "0")) << Row(1, 2).PageText();

  ConvertAll(1, "opt_word2pdf");
  const struct {
    const char* pdf;
    int pages;
    const char* text;  // UTF-8
  } expected[] = {
      {"季度报告.pdf", 2, u8"第二页 文字"},
      {"幻灯片.pdf", 3, u8"第三张幻灯片"},
      {"表格.pdf", 1, u8"苹果"},
  };
  TempFolder scratch;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(expected[row].pdf);
    EXPECT_EQ(Row(1, row).ProgressText(), "转换成功");
    EXPECT_EQ(Row(1, row).OutputPath(), In(expected[row].pdf));
    EXPECT_EQ(PdfPageCount(In(expected[row].pdf)), expected[row].pages);
    const std::string text = PdfTextOnHost(In(expected[row].pdf), scratch.path());
    EXPECT_NE(text.find(expected[row].text), std::string::npos) << text;
  }
  EXPECT_TRUE(ToastTexts().empty());
}

// The converter cannot hand LibreOffice a password: a locked Office file fails, its history
// record stays unfinished like any failure's, and the user is told why once per start.
TEST_F(RealConversionTest, LockedOfficeFilesFailWithOneToastPerStart) {
  ASSERT_FALSE(OfficeDocuments().empty());
  WriteLibreOfficeSettings(ProfileFolder(), kHostLibreOffice);
  ASSERT_NO_FATAL_FAILURE(AddOfficeFile("locked.doc", "加密.doc"));
  ASSERT_NO_FATAL_FAILURE(AddOfficeFile("locked.xls", "加密.xls"));
  EXPECT_TRUE(PagesShown(1, 0, "有密码")) << Row(1, 0).PageText();
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    ConvertAll(1, start == 0 ? "opt_word2pdf" : "opt_excel2pdf");
    for (int row = 0; row < 2; ++row) {
      EXPECT_EQ(Row(1, row).ProgressText(), "转换失败");
      EXPECT_EQ(Row(1, row).OutputPath(), "");
    }
    EXPECT_TRUE(PumpUntil([&] { return !ToastTexts().empty(); }, 5000));
    PumpUntil([] { return false; }, 300);  // a second toast would be on its way by now
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"文件已加密，请先解除密码后再转换"});
    CloseToasts();
  }
  EXPECT_EQ(GetFileAttributesA(In("加密.pdf").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::vector<HistoryRow> history = SelectHistoryByType("1");
  EXPECT_EQ(history.size(), 4u);
  for (const HistoryRow& row : history) EXPECT_NE(row.isOk, "1") << row.sourcePath;
}

TEST_F(RealConversionTest, WithoutLibreOfficeAToastSaysWhatToInstallOncePerRun) {
  ASSERT_FALSE(OfficeDocuments().empty());
  WriteLibreOfficeSettings(ProfileFolder(), "C:\\nowhere\\soffice.exe");
  ASSERT_NO_FATAL_FAILURE(AddOfficeFile("word.docx", "报告.docx"));
  Select("opt_other2pdf");
  Select("opt_excel2pdf");
  ClickStart(1);
  // The toast lives for 2.5 seconds from the start.
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"请安装 LibreOffice 以转换 Office"});
  CloseToasts();
  ASSERT_TRUE(PumpUntil([&] { return Idle(1); }, kConversionPatienceMs));
  EXPECT_EQ(Row(1, 0).ProgressText(), "转换失败");
  EXPECT_EQ(GetFileAttributesA(In("报告.pdf").c_str()), INVALID_FILE_ATTRIBUTES);
  // The program keeps working, and says it only once.
  ConvertAll(1, "opt_ppt2pdf");
  EXPECT_EQ(Row(1, 0).ProgressText(), "转换失败");
  EXPECT_TRUE(ToastTexts().empty());
}

}  // namespace
