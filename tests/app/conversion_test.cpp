// Conversions through the real main window, its worker threads and the channel, against the
// stand-in converter started as the program starts it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "tests/dialogs/DialogTestSupport.h"
#include "storage/HistoryStore.h"
#include "pipeline/ui/JobRow.h"
#include "pipeline/ListFile.h"
#include "toolkit/controls/Option.h"
#include "toolkit/controls/List.h"
#include "tests/app/MainWindowHarness.h"
#include "platform/TextHelpers.h"
#include "tests/toolkit/ToolkitTestSupport.h"

namespace {

constexpr int kReplyPatienceMs = 10000;

const std::string kReport = "C:\\文档\\report.pdf";
const std::string kLocked = "C:\\文档\\locked.pdf";

class ConversionTest : public MainWindowTest {
 protected:
  // The job instances started, by their slot and command.
  std::vector<std::string> JobStarts() {
    std::vector<std::string> jobs;
    for (const std::string& line : m_record.Starts()) {
      if (line.find(" 1<") != std::string::npos) jobs.push_back(line);
    }
    return jobs;
  }

  ConverterRecord m_record{m_profile};
  RuntimeKey m_runtime{true};
};

TEST_F(ConversionTest, PageCountsComeBackFromThePageServiceIntoTheirRows) {
  ConverterScript script(m_profile, {"pages\t" + kReport + "\t12", "pages\t" + kLocked + "\t-1"});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  wnd().RegisterPdfToFile(1, kReport);
  wnd().RegisterOperFile(true, true, kLocked);
  EXPECT_TRUE(PumpUntil([&] { return Row(0, 0).PageText() == "12" && Row(2, 0).PageText() == "有密码"; },
                        kReplyPatienceMs))
      << Row(0, 0).PageText() << " / " << Row(2, 0).PageText();
  const std::vector<std::string> lines = m_record.Starts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "query 0<ppdfto|0|" + std::to_string(kReport.size()) + "|" + kReport + ">"),
            lines.end());
}

TEST_F(ConversionTest, OneConversionFromTheStartButtonToItsResult) {
  const std::string output = "D:\\out\\report.docx";
  ConverterScript script(m_profile, {"pages\t" + kReport + "\t12", "progress\t" + kReport + "\t30,75",
                                     "delay\t" + kReport + "\t300", "result\t" + kReport + "\t0\t" + output});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  wnd().RegisterPdfToFile(1, kReport);
  ASSERT_TRUE(PumpUntil([&] { return Row(0, 0).PageText() == "12"; }, kReplyPatienceMs));

  Click("btn_conver_pdf2other");
  EXPECT_FALSE(Idle(0));
  EXPECT_TRUE(Find("gif_conver_pdf2other")->IsVisible());
  EXPECT_TRUE(PumpUntil([&] { return Row(0, 0).ProgressValue() == 75; }, kReplyPatienceMs));
  EXPECT_EQ(Row(0, 0).ProgressText(), "75%");
  ASSERT_TRUE(PumpUntil([&] { return Row(0, 0).ProgressText() == "转换成功" && Idle(0); }, kReplyPatienceMs));
  EXPECT_EQ(Row(0, 0).ProgressValue(), 100);
  EXPECT_EQ(Row(0, 0).OutputPath(), output);
  EXPECT_FALSE(Find("gif_conver_pdf2other")->IsVisible());
  const std::string target = kReport + "*";
  EXPECT_EQ(JobStarts(), std::vector<std::string>{"1 1<pdfto|0|" + std::to_string(target.size()) + "|" + target +
                                                  "|0-0||Word(.docx)>"});
  const std::vector<HistoryRow> history = SelectHistoryByType("0");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].sourcePath, kReport);
  EXPECT_EQ(history[0].outputPath, output);
  EXPECT_EQ(history[0].outputName, "report.docx");
  EXPECT_EQ(history[0].isOk, "1");
  EXPECT_EQ(pipeline().FreeSlots.Size(), 10u);
}

TEST_F(ConversionTest, TenJobsTakeSlotsOneToTenAndAnEleventhWaitsForTheFirstFreedSlot) {
  std::vector<std::string> rules, paths;
  for (int i = 0; i < 11; ++i) paths.push_back("C:\\批量\\file" + std::to_string(i) + ".pdf");
  rules.push_back("delay\t" + paths[0] + "\t1500");
  for (int i = 1; i < 10; ++i) rules.push_back("silent\t" + paths[i]);
  ConverterScript script(m_profile, rules);
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  for (const std::string& path : paths) wnd().RegisterPdfToFile(0, path);

  Click("btn_conver_pdf2other");
  ASSERT_TRUE(PumpUntil([&] { return JobStarts().size() == 11; }, 3 * kReplyPatienceMs)) << JobStarts().size();
  // Each instance records its own start, so the record is in the order they came up, not started.
  const std::vector<std::string> starts = JobStarts();
  const auto started = [&](const std::string& prefix) {
    return std::any_of(starts.begin(), starts.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  };
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(started(std::to_string(i + 1) + " 1<pdfto|" + std::to_string(i) + "|")) << i;
  EXPECT_TRUE(started("1 1<pdfto|10|"));
  EXPECT_TRUE(PumpUntil([&] { return Row(0, 10).ProgressText() == "转换成功"; }, kReplyPatienceMs));
  EXPECT_FALSE(Idle(0));  // nine jobs are still out
}

TEST_F(ConversionTest, AJobInstanceThatEndsWithoutAResultFailsItsRowAndFreesItsSlot) {
  ConverterScript script(m_profile, {"crash\t" + kReport, "result\t" + kLocked + "\t-2"});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  wnd().RegisterPdfToFile(1, kReport);
  wnd().RegisterPdfToFile(1, kLocked);
  Click("btn_conver_pdf2other");
  ASSERT_TRUE(PumpUntil([&] { return Idle(0); }, 2 * kReplyPatienceMs));
  for (int row : {0, 1}) {
    EXPECT_EQ(Row(0, row).ProgressText(), "转换失败");
    EXPECT_EQ(Row(0, row).ProgressValue(), 0);
  }
  EXPECT_EQ(pipeline().FreeSlots.Size(), 10u);
  EXPECT_EQ(JobStarts().size(), 2u);
}

TEST_F(ConversionTest, APasswordDialogClosedUnansweredSendsTheJobAgainWithThePlaceholder) {
  ConverterScript script(m_profile, {"password\t" + kLocked + "\t592746",
                                     "result\t" + kLocked + "\t0\tD:\\out\\locked.docx"});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  wnd().RegisterPdfToFile(1, kLocked);
  Click("btn_conver_pdf2other");
  HWND dialog = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (dialog = FindWindowA("UIPassWordWnd", nullptr)) != nullptr; }, kReplyPatienceMs));
  EXPECT_FALSE(Idle(0));  // the job waits for its password
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return Row(0, 0).ProgressText() == "转换成功" && Idle(0); }, kReplyPatienceMs));
  EXPECT_EQ(Row(0, 0).Password(), "592746");
  const std::vector<std::string> starts = JobStarts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].substr(starts[1].find(' ') + 1), "1<pdfto|0|0|" + kLocked + "*|0-0|592746|Word(.docx)>");
  EXPECT_EQ(pipeline().FreeSlots.Size(), 10u);
}

TEST_F(ConversionTest, ImagesIntoOnePdfMakeOneJobOverAListFile) {
  const std::string first = "C:\\图片\\a.png", second = "C:\\图片\\b.jpg";
  ConverterScript script(m_profile, {"delay\t*\t200"});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  wnd().RegisterToPdfFile(first);
  wnd().RegisterToPdfFile(second);
  Select("opt_other2pdf");
  Select("opt_imageinonepdf");
  Click("btn_conver_other2pdf");
  EXPECT_EQ(pipeline().families[1].PendingCount, 1);
  ASSERT_TRUE(PumpUntil([&] { return JobStarts().size() == 1 && Idle(1); }, kReplyPatienceMs));

  // "1 1<topdf|0|<length>|<list file>*C:\图片\|0-0|<digest>|imgall>"
  const std::string start = JobStarts()[0];
  const size_t listAt = start.find("|0|") + 3;
  const size_t pathAt = start.find('|', listAt) + 1;
  const std::string listFile = start.substr(pathAt, start.find('*', pathAt) - pathAt);
  EXPECT_EQ(listFile.rfind(DataFolder() + "\\common\\imgto", 0), 0u) << start;
  const std::string body = Base64Encode(FormatListBody("topdf", {first, second}, {"0-0", "0-0"}, {"", ""}, "imgall"));
  EXPECT_EQ(ReadFileBytes(listFile), body);
  EXPECT_NE(start.find("*C:\\图片\\|0-0|"), std::string::npos) << start;
  EXPECT_NE(start.find("|imgall>"), std::string::npos) << start;
  EXPECT_TRUE(SelectHistoryByType("1").empty());
}

// A job over a list file answers with the list file's path; still every row that went into it
// shows how it ended, and after a success both its output links lead to the one merged file. The
// history keeps no row for such a job.
TEST_F(ConversionTest, EveryRowOfAMergeOrOfImagesIntoOneShowsTheJobsResult) {
  const std::string merged = "D:\\输出\\first_merged.pdf";
  ConverterScript script(m_profile, {"pages\t*\t3", "delay\t*\t200", "result\t*\t0\t" + merged});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  {
    wnd().RegisterOperFile(true, false, "C:\\文档\\first.pdf");
    wnd().RegisterOperFile(false, true, "C:\\文档\\second.pdf");
    ASSERT_TRUE(PumpUntil([&] { return Row(2, 1).PageText() == "3"; }, kReplyPatienceMs));
    Select("opt_pdfmerge");
    Click("btn_conver_operpdf");
    ASSERT_TRUE(PumpUntil([&] { return Idle(2); }, kReplyPatienceMs));
    for (int row : {0, 1}) {
      ASSERT_TRUE(PumpUntil([&] { return Row(2, row).ProgressText() == "转换成功"; })) << row;
      EXPECT_EQ(Row(2, row).ProgressValue(), 100);
      EXPECT_EQ(Row(2, row).OutputPath(), merged);
    }
    EXPECT_TRUE(SelectHistoryByType("2").empty());
  }
  {
    // The job instances started from here on read the new rules.
    ConverterScript failing(m_profile, {"result\t*\t-2"});
    wnd().RegisterToPdfFile("C:\\图片\\a.png");
    wnd().RegisterToPdfFile("C:\\图片\\b.jpg");
    Select("opt_other2pdf");
    Select("opt_imageinonepdf");
    Click("btn_conver_other2pdf");
    ASSERT_TRUE(PumpUntil([&] { return Idle(1); }, kReplyPatienceMs));
    for (int row : {0, 1}) {
      ASSERT_TRUE(PumpUntil([&] { return Row(1, row).ProgressText() == "转换失败"; })) << row;
      EXPECT_EQ(Row(1, row).OutputPath(), "");
    }
    EXPECT_TRUE(SelectHistoryByType("1").empty());
  }
  EXPECT_EQ(pipeline().FreeSlots.Size(), 10u);
}

// With text recognition chosen a picture joins the operations list beside a PDF file, and the
// start sends each row to the converter as a job of its own; another kind chosen afterwards
// converts the PDF row alone and leaves the picture's row as it was.
TEST_F(ConversionTest, TextRecognitionConvertsPictureAndPdfRowsAlike) {
  const std::string picture = "C:\\扫描\\合同.png", pdf = "C:\\扫描\\发票.pdf", early = "C:\\扫描\\early.jpg";
  ConverterScript script(m_profile, {"pages\t" + picture + "\t1", "pages\t" + pdf + "\t2", "delay\t*\t200"});
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  Select("opt_operPdf");
  // The option is shown among the operations, under its short label.
  EXPECT_TRUE(PumpUntil([&] { return Find("opt_ocrtext")->IsVisible(); }, 3000));
  EXPECT_EQ(Find("opt_ocrtext")->GetText(), "OCR识别");
  wnd().RegisterOperFile(true, true, early);  // the list's first kind, splitting, takes no pictures
  EXPECT_EQ(List(2).GetCount(), 0);
  Select("opt_ocrtext");
  wnd().RegisterOperFile(true, false, picture);
  wnd().RegisterOperFile(false, true, pdf);
  ASSERT_EQ(List(2).GetCount(), 2);
  // The picture's page count comes from the page service like any row's.
  ASSERT_TRUE(PumpUntil([&] { return Row(2, 0).PageText() == "1" && Row(2, 1).PageText() == "2"; }, kReplyPatienceMs))
      << Row(2, 0).PageText() << " / " << Row(2, 1).PageText();
  const std::vector<std::string> lines = m_record.Starts();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "query 0<poperto|0|" + std::to_string(picture.size()) + "|" + picture + ">"),
            lines.end());

  Click("btn_conver_operpdf");
  ASSERT_TRUE(PumpUntil([&] { return Idle(2); }, kReplyPatienceMs));
  const auto commands = [&] {
    std::vector<std::string> sent;
    for (const std::string& start : JobStarts()) sent.push_back(start.substr(start.find(' ') + 1));
    std::sort(sent.begin(), sent.end());
    return sent;
  };
  const auto command = [](int row, const std::string& path, const std::string& kind) {
    return "1<operto|" + std::to_string(row) + "|" + std::to_string(path.size() + 1) + "|" + path + "*|0-0||" + kind + ">";
  };
  std::vector<std::string> expected = {command(0, picture, "ocrto"), command(1, pdf, "ocrto")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(commands(), expected);
  for (int row : {0, 1}) {
    ASSERT_TRUE(PumpUntil([&] { return Row(2, row).ProgressText() == "转换成功"; })) << row;
    EXPECT_EQ(Row(2, row).OutputPath(), Row(2, row).FilePath() + ".out");
  }
  EXPECT_EQ(SelectHistoryByType("2").size(), 2u);

  Select("opt_pdfcompress");
  Click("btn_conver_operpdf");
  ASSERT_TRUE(PumpUntil([&] { return JobStarts().size() == 3 && Idle(2); }, kReplyPatienceMs));
  expected.push_back(command(1, pdf, "compress"));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(commands(), expected);
  EXPECT_EQ(Row(2, 0).ProgressText(), "转换成功");
  EXPECT_EQ(Row(2, 0).ProgressValue(), 100);
}

TEST_F(ConversionTest, AMergeOfAnEmptyListReturnsTheFamilyToIdle) {
  ASSERT_TRUE(m_runtime.ok());
  ASSERT_TRUE(Open());
  Select("opt_pdfmerge");
  Click("btn_conver_operpdf");
  EXPECT_FALSE(Idle(2));  // until the merge worker has looked at the list
  EXPECT_TRUE(PumpUntil([&] { return Idle(2) && !pipeline().MergeRequested; }, kReplyPatienceMs));
  EXPECT_FALSE(Find("gif_conver_operpdf")->IsVisible());
  EXPECT_TRUE(pipeline().SendQueue.Empty());
}

// The dialog's toasts belong to its thread; they go with the dialog.
bool ToastShown(HWND dialog, const std::string& text) {
  const std::vector<std::string> texts = ToastTexts(GetWindowThreadProcessId(dialog, nullptr));
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Two files whose page counts never come: only the one that contains "/Encrypt " is asked for.
class MergeTest : public ConversionTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteFileBytes(m_plain, "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n"));
    ASSERT_TRUE(WriteFileBytes(m_locked, "%PDF-1.4\ntrailer << /Root 1 0 R /Encrypt 5 0 R >>\n"));
    ASSERT_TRUE(m_runtime.ok());
    ASSERT_TRUE(Open());
    wnd().RegisterOperFile(true, false, m_plain);
    wnd().RegisterOperFile(false, true, m_locked);
    Select("opt_pdfmerge");
  }

  // Starts the merge and waits for its question, which must be about the encrypted file.
  HWND StartAndAwaitQuestion() {
    Click("btn_conver_operpdf");
    HWND dialog = nullptr;
    // Shown once it has been built.
    EXPECT_TRUE(PumpUntil([&] { return (dialog = FindWindowA("UIPassWordWnd", nullptr)) && IsWindowVisible(dialog); },
                          kReplyPatienceMs));
    if (!dialog) return nullptr;
    // Asked on the UI thread, over the window, which waits for the answer.
    EXPECT_EQ(GetWindowThreadProcessId(dialog, nullptr), GetCurrentThreadId());
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), hwnd());
    EXPECT_FALSE(IsWindowEnabled(hwnd()));
    const CControl* header = ControlOf(dialog, "filename");
    EXPECT_EQ(header ? header->GetText() : "", "文件:locked.pdf");
    EXPECT_FALSE(Idle(2));
    EXPECT_EQ(Row(2, 0).PageText(), "读取中");
    return dialog;
  }

  // After the answer: one job over a list file of both files, the given password for the
  // encrypted one, and the family idle again after its result.
  void ExpectMergeJob(const std::string& password) {
    ASSERT_TRUE(PumpUntil([&] { return JobStarts().size() == 1 && Idle(2); }, kReplyPatienceMs));
    EXPECT_EQ(FindWindowA("UIPassWordWnd", nullptr), nullptr);  // no question for the plain file
    EXPECT_TRUE(PumpUntil([&] { return Row(2, 1).Password() == password; }));
    EXPECT_EQ(Row(2, 0).Password(), "");
    const std::string start = JobStarts()[0];
    const size_t pathAt = start.find('|', start.find("|0|") + 3) + 1;
    const std::string listFile = start.substr(pathAt, start.find('*', pathAt) - pathAt);
    EXPECT_EQ(listFile.rfind(DataFolder() + "\\common\\imgto", 0), 0u) << start;
    const std::string body =
        Base64Encode(FormatListBody("operto", {m_plain, m_locked}, {"0-0", "0-0"}, {"", password}, "merge"));
    EXPECT_EQ(ReadFileBytes(listFile), body);
    const std::string target = listFile + "*" + m_profile.path() + "\\";
    EXPECT_EQ(start, "1 1<operto|0|" + std::to_string(target.size()) + "|" + target + "|0-0|" + Md5Hex(body) + "|merge>");
    EXPECT_EQ(pipeline().FreeSlots.Size(), 10u);
    EXPECT_TRUE(SelectHistoryByType("2").empty());
  }

  const std::string m_plain = m_profile / "plain.pdf";
  const std::string m_locked = m_profile / "locked.pdf";
  ConverterScript m_script{m_profile, {"nopages\t" + m_plain, "nopages\t" + m_locked}};
};

TEST_F(MergeTest, AnEncryptedFileStillReadingItsPagesIsAskedForItsPassword) {
  HWND dialog = StartAndAwaitQuestion();
  ASSERT_NE(dialog, nullptr);
  // An empty answer and one too long for a job are refused, and the question stays.
  ClickControl(dialog, "btn_ok");
  EXPECT_TRUE(PumpUntil([&] { return ToastShown(dialog, "请输入文件密码!"); }, kReplyPatienceMs));
  TypePassword(dialog, std::string(256, 'k'));
  ClickControl(dialog, "btn_ok");
  EXPECT_TRUE(PumpUntil([&] { return ToastShown(dialog, "密码过长,请重新输入!"); }, kReplyPatienceMs));
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_TRUE(JobStarts().empty());

  TypePassword(dialog, "s3cret");
  ClickControl(dialog, "btn_ok");
  ExpectMergeJob("s3cret");
}

TEST_F(MergeTest, AQuestionClosedUnansweredGivesThePlaceholderPassword) {
  HWND dialog = StartAndAwaitQuestion();
  ASSERT_NE(dialog, nullptr);
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  ExpectMergeJob("592746");
}

// The program ends while the user has not answered: the exit neither waits for the answer nor
// sends a job, and the question goes with the window.
TEST_F(MergeTest, AnExitWithTheQuestionOpenEndsAtOnceAndSendsNoJob) {
  HWND dialog = StartAndAwaitQuestion();
  ASSERT_NE(dialog, nullptr);
  const auto began = std::chrono::steady_clock::now();
  CloseNow();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1000));
  EXPECT_FALSE(IsWindow(dialog));
  PumpFor(500);
  EXPECT_TRUE(JobStarts().empty());
}

}  // namespace
