/*
 * Checks how start plans are built from the rows of a file list. PlanSingleFileStart makes one
 * command per usable row. CollectListJob and ListJobCommand together make one command covering all
 * rows. Each command reads 1<family|row|length|target|range|password|kind>, where target is the
 * source path, '*', and an output folder that may be empty. Length is that target's byte count. A
 * plan also lists the rows to reset and keeps a history record for each job.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/StartPlan.h"

namespace {

// The multi-byte path characters make sure the length field is a byte count from
// std::string::size, not a character count.
const std::string kA = "C:\\文档\\a.pdf";
const std::string kB = "C:\\文档\\b.pdf";

// Only the command texts are kept, so a whole plan can be compared in one expectation.
std::vector<std::string> Commands(const StartPlan& plan) {
  std::vector<std::string> commands;
  for (const PlannedJob& job : plan.jobs) commands.push_back(job.command);
  return commands;
}

TEST(StartPlan, PdfToOtherSendsEachRowWithItsFormatRangeAndPassword) {
  // Each row holds path, password, range text and format. Row 1 has no path, so it gets no job,
  // yet it still appears in resetRows. The range "全部" is sent as "0-0".
  const std::vector<RowJobValues> rows = {
      {kA, "", "全部", "Word(.docx)"},
      {"", "", "全部", "Word(.docx)"},
      {kB, "pw", "3-7", "Excel(.xls)"},
  };
  // With no output folder the target is path plus '*'. With "D:\out\" the target grows by those 7
  // bytes, and the length field grows with it.
  const std::string targetA = kA + "*";
  const std::string targetB = kB + "*D:\\out\\";
  EXPECT_EQ(Commands(PlanSingleFileStart(ConversionFamily::pdfto, "", rows, "")),
            (std::vector<std::string>{"1<pdfto|0|" + std::to_string(targetA.size()) + "|" + targetA + "|0-0||Word(.docx)>",
                                      "1<pdfto|2|" + std::to_string(kB.size() + 1) + "|" + kB + "*|3-7|pw|Excel(.xls)>"}));
  const StartPlan plan = PlanSingleFileStart(ConversionFamily::pdfto, "", rows, "D:\\out\\");
  EXPECT_EQ(plan.resetRows, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(plan.jobs.size(), 2u);
  // A job keeps its original row index (2), not its position in the job list (1).
  EXPECT_EQ(plan.jobs[1].row, 2);
  EXPECT_EQ(plan.jobs[1].command,
            "1<pdfto|2|" + std::to_string(targetB.size()) + "|" + targetB + "|3-7|pw|Excel(.xls)>");
  // History keeps the bare source path and file name. outputPath stays empty even though a folder
  // was given. Family is recorded as text: "0" for pdfto, "1" for topdf and "2" for operto.
  EXPECT_EQ(plan.jobs[1].history.sourcePath, kB);
  EXPECT_EQ(plan.jobs[1].history.sourceName, "b.pdf");
  EXPECT_EQ(plan.jobs[1].history.outputPath, "");
  EXPECT_EQ(plan.jobs[1].history.family, "0");
}

TEST(StartPlan, OtherFamiliesSendTheKindAndOperationsTakeOnlyTheirFileTypes) {
  const std::vector<RowJobValues> rows = {{kA, "", "全部", ""}, {"C:\\p\\b.png", "", "全部", ""}, {kB, "", "1-2", ""}};
  // Splitting takes only the PDF rows, so the png in row 1 is left out of both jobs and resets.
  // The operation name fills the last field, and the row's format column is not used.
  const StartPlan split = PlanSingleFileStart(ConversionFamily::operto, "split", rows, "");
  EXPECT_EQ(split.resetRows, (std::vector<int>{0, 2}));
  ASSERT_EQ(split.jobs.size(), 2u);
  EXPECT_EQ(split.jobs[1].command, "1<operto|2|" + std::to_string(kB.size() + 1) + "|" + kB + "*|1-2||split>");
  EXPECT_EQ(split.jobs[1].history.family, "2");

  // Text recognition reads pictures and PDF files alike, one job a row.
  const std::string folder = "D:\\识别\\";
  const auto ocrCommand = [&](int index, const std::string& path, const std::string& range) {
    const std::string target = path + "*" + folder;
    return "1<operto|" + std::to_string(index) + "|" + std::to_string(target.size()) + "|" + target + "|" + range +
           "||ocrto>";
  };
  const StartPlan ocr = PlanSingleFileStart(ConversionFamily::operto, "ocrto", rows, folder);
  EXPECT_EQ(ocr.resetRows, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Commands(ocr), (std::vector<std::string>{ocrCommand(0, kA, "0-0"), ocrCommand(1, "C:\\p\\b.png", "0-0"),
                                                     ocrCommand(2, kB, "1-2")}));
  EXPECT_EQ(ocr.jobs[1].history.sourceName, "b.png");
  EXPECT_EQ(ocr.jobs[1].history.family, "2");

  const StartPlan word = PlanSingleFileStart(ConversionFamily::topdf, "word", {{"C:\\p\\r.doc", "", "全部", ""}}, "");
  // "C:\p\r.doc*" is 11 bytes, hence the length 11.
  EXPECT_EQ(Commands(word), std::vector<std::string>{"1<topdf|0|11|C:\\p\\r.doc*|0-0||word>"});
  EXPECT_EQ(word.jobs[0].history.family, "1");
}

}  // namespace

namespace {

// Rows without a path are reset but not collected, and "全部" becomes "0-0". With the own-folder
// flag set, the output folder is the given one plus a trailing backslash. Otherwise it is the
// folder of the first collected path. With no rows at all it is empty.
TEST(StartPlan, AJobOverAllRowsTakesEveryRowWithAPathAndTheFirstFilesFolder) {
  const std::vector<RowJobValues> rows = {{"", "", "全部", ""}, {"C:\\图片\\a.png", "", "全部", ""}, {"D:\\b.jpg", "x", "2-3", ""}};
  const ListJobInputs own = CollectListJob(rows, {true, "E:\\合并"});
  EXPECT_EQ(own.outputFolder, "E:\\合并\\");
  const ListJobInputs beside = CollectListJob(rows, {false, "E:\\合并"});
  EXPECT_EQ(beside.resetRows, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(beside.paths, (std::vector<std::string>{"C:\\图片\\a.png", "D:\\b.jpg"}));
  EXPECT_EQ(beside.ranges, (std::vector<std::string>{"0-0", "2-3"}));
  EXPECT_EQ(beside.passwords, (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(beside.outputFolder, "C:\\图片\\");
  EXPECT_EQ(CollectListJob({}, {true, ""}).outputFolder, "");

  // The list file's path is sent as the source, the folder follows '*', and the digest takes the
  // password field.
  const ListFile file{"C:\\u\\common\\imgto5.hs", "0123456789abcdef0123456789abcdef"};
  const std::string folder = "C:\\图片\\";
  EXPECT_EQ(ListJobCommand("topdf", "imgall", file, folder),
            "1<topdf|0|" + std::to_string(file.path.size() + 1 + folder.size()) + "|" + file.path + "*" + folder +
                "|0-0|" + file.digest + "|imgall>");
}

}  // namespace
