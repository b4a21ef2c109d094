// Start-up arguments, page-count queries, conversion commands and page ranges.
#include <gtest/gtest.h>

#include "converter/job/Command.h"
#include "converter/job/PageRange.h"
#include "converter/instance/StartupArgs.h"

namespace {

// "億" ends in the byte "|" and "塡" in "\" in the double-byte code page.
const std::string kAwkwardName = "C:\\季度 报告\\億塡 1.pdf";

// Builds a job command whose length field is the target's byte count; e.g. target "C:\a.pdf*" (9
// bytes) with rest "0-0||split" gives "1<operto|0|9|C:\a.pdf*|0-0||split>".
std::string Command(const std::string& target, const std::string& rest) {
  return "1<operto|0|" + std::to_string(target.size()) + "|" + target + "|" + rest + ">";
}

}  // namespace

TEST(Startup, SkipsTheProgramPathAndReadsSlotAndTask) {
  // The program path is dropped whether quoted or not, as are the blanks after it; a bare path
  // leaves an empty string.
  EXPECT_EQ(ArgumentsOf("\"C:\\Program Files\\Lumvex\\Tarnel.exe\" 0 page_num"), "0 page_num");
  EXPECT_EQ(ArgumentsOf("Tarnel.exe  3 1<x>"), "3 1<x>");
  EXPECT_EQ(ArgumentsOf("\"C:\\a b\\Tarnel.exe\""), "");

  const Startup service = ParseStartup("0 page_num");
  EXPECT_EQ(service.mode, Startup::kPageService);
  EXPECT_EQ(service.slot, 0);

  // The command keeps its blanks and quotes exactly.
  const std::string command = "1<operto|0|5|a \"b\"|0-0||split>";
  const Startup job = ParseStartup("10 " + command);
  EXPECT_EQ(job.mode, Startup::kJob);
  EXPECT_EQ(job.slot, 10);
  EXPECT_EQ(job.command, command);

  // Each must be rejected: no task, a slot that is not a plain leading number, slot 60 (10 is
  // accepted), an overflowing slot, a leading blank or a tab as separator.
  for (const char* bad : {"", "0", "0 ", "x page_num", "60 page_num", "99999999999 page_num",
                          " 1 page_num", "1\tpage_num"})
    EXPECT_EQ(ParseStartup(bad).mode, Startup::kInvalid) << bad;
}

TEST(PageQueryText, NamesTheListAndThePath) {
  // The length field counts bytes of the multibyte path, not characters.
  const auto query = ParsePageQuery("0<ptopdf|7|" + std::to_string(kAwkwardName.size()) + "|" +
                                    kAwkwardName + ">");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->verb, "ptopdf");
  EXPECT_EQ(query->path, kAwkwardName);
  // Rejected are an empty path, an unknown verb, a non-numeric field, a missing path field, no
  // angle bracket, and the job verb operto.
  for (const char* bad : {"0<ppdfto|1|8|>", "0<pfoo|1|8|C:\\a.pdf>", "0<ppdfto|x|8|C:\\a.pdf>",
                          "0<ppdfto|1|8>", "0 ppdfto|1|8|C:\\a.pdf", "0<operto|1|8|C:\\a.pdf>"})
    EXPECT_FALSE(ParsePageQuery(bad)) << bad;
}

TEST(JobCommandText, CutsTheTargetByItsLengthAndThePasswordBetweenRangeAndOption) {
  struct Case {
    std::string text, input, folder, range, password, option;
  };
  // Each case gives the command text and the fields it must split into; in the first, '*'
  // separates the input from the output folder.
  const Case cases[] = {
      {Command(kAwkwardName + "*D:\\out put\\", "2-3||split"), kAwkwardName, "D:\\out put\\", "2-3",
       "", "split"},
      // A resubmission says 0 for the length: the target then ends at the next separator.
      {"1<operto|0|0|" + kAwkwardName + "*|0-0|pass|decrypt>", kAwkwardName, "", "0-0", "pass",
       "decrypt"},
      // A password typed with separators in it stays whole.
      {Command("C:\\a.pdf*", "0-0|a|b>c|compress"), "C:\\a.pdf", "", "0-0", "a|b>c", "compress"},
      {"1<pdfto|4|9|C:\\a.pdf*|0-0||Word(.docx)>", "C:\\a.pdf", "", "0-0", "", "Word(.docx)"},
      {"1<topdf|0|2|C:\\x.png|0-0||img>", "C:\\x.png", "", "0-0", "", "img"},
  };
  for (const Case& c : cases) {
    const auto job = ParseJobCommand(c.text);
    ASSERT_TRUE(job) << c.text;
    EXPECT_EQ(job->input, c.input) << c.text;
    EXPECT_EQ(job->outputFolder, c.folder) << c.text;
    EXPECT_EQ(job->range, c.range) << c.text;
    EXPECT_EQ(job->password, c.password) << c.text;
    EXPECT_EQ(job->option, c.option) << c.text;
  }
}

TEST(JobCommandText, RefusesWhatIsNotACommandButStillKnowsItsVerb) {
  // Rejected are a missing option field, a non-numeric field, a target that is only "*", an
  // unknown verb and a missing angle bracket.
  for (const char* bad : {"1<operto|0|9|C:\\a.pdf*|0-0>", "1<operto|x|9|C:\\a.pdf*|0-0||split>",
                          "1<operto|0|1|*|0-0||split>", "1<scan|0|9|C:\\a.pdf*|0-0||split>",
                          "1 operto|0|9|C:\\a.pdf*|0-0||split"})
    EXPECT_FALSE(ParseJobCommand(bad)) << bad;
  // The verb is read even when the rest of the command is malformed; an unknown verb gives an
  // empty string.
  EXPECT_EQ(CommandVerb("1<operto|x|y>"), "operto");
  EXPECT_EQ(CommandVerb("1<scan|0>"), "");
  // Reply keys are the verb prefixed with "ok" for the result and "pg" for progress; an unknown
  // verb gets none.
  EXPECT_EQ(ReplyKeysFor("topdf").result, "oktopdf");
  EXPECT_EQ(ReplyKeysFor("topdf").progress, "pgtopdf");
  EXPECT_EQ(ReplyKeysFor("scan").result, "");
}

TEST(PageRanges, SelectPagesOfTheDocumentOrNone) {
  struct Case {
    const char* range;
    int pages, first, last;  // first 0: no page selected
  } const cases[] = {
      {"0-0", 12, 1, 12}, {"2-3", 3, 2, 3}, {"2-30", 12, 2, 12}, {"0-2", 5, 1, 2},
      {"5-5", 3, 0, 0},   {"3-1", 5, 0, 0}, {"2-0", 5, 0, 0},    {"1-1", 0, 0, 0},
      {"abc", 5, 0, 0},   {"2-", 5, 0, 0},  {"-3", 5, 0, 0},     {"1-2-3", 5, 0, 0},
  };
  for (const Case& c : cases) {
    const auto span = ResolvePageRange(c.range, c.pages);
    if (c.first == 0) {
      EXPECT_FALSE(span) << c.range << " of " << c.pages;
    } else {
      ASSERT_TRUE(span) << c.range << " of " << c.pages;
      EXPECT_EQ(span->first, c.first) << c.range;
      EXPECT_EQ(span->last, c.last) << c.range;
    }
  }
}
