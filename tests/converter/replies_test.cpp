// Replies that always fit a mailbox, and progress in sensible steps.
#include <gtest/gtest.h>

#include <vector>

#include "converter/job/Job.h"
#include "converter/job/Replies.h"

// Each reply is a type name, a number and one or two paths, separated by bars inside angle
// brackets; the cases below show that a reply is kept within 1023 characters by dropping the last
// path first and then the input path.
TEST(ReplyTexts, FitTheMailboxByGivingUpFieldsInOrder) {
  EXPECT_EQ(PageCountReply("ppdfto", 12, "C:\\a.pdf"), "<ppdfto|12|C:\\a.pdf>");
  EXPECT_EQ(ProgressReply("pgoperto", 35, "C:\\a.pdf"), "<pgoperto|35|C:\\a.pdf>");
  EXPECT_EQ(ResultReply("okoperto", 0, "C:\\a.pdf", "D:\\a_merged.pdf"),
            "<okoperto|0|C:\\a.pdf|D:\\a_merged.pdf>");
  EXPECT_EQ(ResultReply("okoperto", -6, "C:\\a.pdf", "decrypt"), "<okoperto|-6|C:\\a.pdf|decrypt>");

  // 1010 characters of output path push the reply past the limit, so the success is reported as -2
  // without the path.
  const std::string longPath(1010, 'x');
  // A success that cannot name its output is no success the program could show.
  EXPECT_EQ(ResultReply("okoperto", 0, "C:\\a.pdf", longPath), "<okoperto|-2|C:\\a.pdf>");
  EXPECT_EQ(ResultReply("okoperto", -6, "C:\\a.pdf", std::string(1020, 'o')),
            "<okoperto|-6|C:\\a.pdf>");
  // Even an input too long to name still ends the job.
  EXPECT_EQ(ResultReply("okoperto", 0, std::string(1100, 'i'), "D:\\x.pdf"), "<okoperto|-2|>");
  // A progress reply that cannot fit is dropped whole, as an empty string, rather than shortened.
  EXPECT_EQ(ProgressReply("pgoperto", 5, std::string(1100, 'i')), "");
  // Sized so the whole reply is exactly 1023 characters, which shows that the limit itself is
  // allowed.
  const std::string fits(1023 - std::string("<okoperto|0|C:\\a.pdf|>").size(), 'o');
  EXPECT_EQ(ResultReply("okoperto", 0, "C:\\a.pdf", fits).size(), 1023u);
}

// The expected values fit 5 + 90 * step / total, sent each time it has grown by five or more:
// nothing below 5 or above 95 is ever sent.
TEST(JobProgress, SendsOnlyGrowthOfFivePointsAndStopsWhenCancelled) {
  std::vector<int> sent;
  bool cancelled = false;
  Progress progress([&](int percent) { sent.push_back(percent); }, [&] { return cancelled; });
  progress.Opened();
  for (int step = 1; step <= 100; ++step) progress.Step(step, 100);
  EXPECT_EQ(sent, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80,
                                    85, 90, 95}));
  sent.clear();
  // A null cancel query is accepted and never cancels.
  Progress bigSteps([&](int percent) { sent.push_back(percent); }, nullptr);
  bigSteps.Step(1, 3);
  bigSteps.Step(2, 3);
  bigSteps.Step(3, 3);
  // 5 + 90 * 1/3 = 35, 5 + 90 * 2/3 = 65, 5 + 90 = 95.
  EXPECT_EQ(sent, (std::vector<int>{35, 65, 95}));

  // Step checks the cancel query even for the last step, and CheckCancelled throws on its own
  // without any step.
  cancelled = true;
  EXPECT_THROW(progress.Step(100, 100), JobCancelled);
  EXPECT_THROW(progress.CheckCancelled(), JobCancelled);
}
