/*
 * Drives ReplyDispatcher with raw converter replies and records, through a sink, every row change,
 * history success, idle family and locked-file failure it reports. Each reply is "slot?body".
 * Page-count and progress bodies only change rows. Result bodies also hand their slot back to
 * FreeSlots and end one of the family's jobs, and the last job to end makes the family idle. Rows
 * are found by input path in each family's registry, so replies naming unlisted paths change no
 * row but can still end jobs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pipeline/ReplyDispatch.h"

namespace {

// Only its address matters: changes are checked by which row pointer they name.
struct FakeRow {
  int tag;
};

// Stores each call in arrival order so tests can check both the calls and their sequence;
// ResultArrived is left unrecorded.
struct RecordingSink : ReplySink<FakeRow> {
  std::vector<std::pair<FakeRow*, RowChange>> changes;
  std::vector<HistoryUpdate> successes;
  std::vector<ConversionFamily> idle;
  std::vector<ConversionFamily> locked;

  void ChangeRow(FakeRow* row, const RowChange& change) override { changes.emplace_back(row, change); }
  void ResultArrived(const ConverterReply&) override {}
  void RecordSuccess(const HistoryUpdate& update) override { successes.push_back(update); }
  void FamilyIdle(ConversionFamily family) override { idle.push_back(family); }
  void LockedFileFailed(ConversionFamily family) override { locked.push_back(family); }
};

const std::string kReport = "C:\\文档\\report.pdf";
const std::string kSecret = "C:\\文档\\secret.pdf";

class ReplyDispatchTest : public ::testing::Test {
 protected:
  // The same two rows are listed under every family, so replies of any family that name kReport or
  // kSecret reach them. report and secret are declared later, but all members exist before this
  // body runs.
  ReplyDispatchTest() {
    for (ConversionFamily family : {ConversionFamily::pdfto, ConversionFamily::topdf, ConversionFamily::operto}) {
      state.Family(family).registry.Insert(kReport, &report);
      state.Family(family).registry.Insert(kSecret, &secret);
    }
  }

  // The family goes idle only after this many results have ended a job.
  void Start(ConversionFamily family, int jobs) {
    state.Family(family).BeginStart();
    for (int i = 0; i < jobs; ++i) state.Family(family).AddJob();
  }

  std::vector<int> FreeSlots() {
    std::vector<int> slots;
    // Drains the queue, so each call sees only the slots freed since the previous call, in the
    // order they came back.
    for (int slot; state.FreeSlots.TakeFront(slot);) slots.push_back(slot);
    return slots;
  }

  PipelineState<FakeRow> state;
  RecordingSink sink;
  // Built after state and sink, which it holds on to.
  ReplyDispatcher<FakeRow> dispatcher{state, sink};
  FakeRow report{1}, secret{2};
};

TEST_F(ReplyDispatchTest, PageCountsAndProgressChangeOnlyListedRows) {
  const struct {
    std::string queued;
    std::optional<std::string> pageText;
    std::optional<int> progressValue;
    std::optional<std::string> progressText;
    std::optional<uint32_t> colour;
  } cases[] = {
      {"0?ppdfto|12|" + kReport, "12", {}, {}, {}},
      {"0?ptopdf|-1|" + kReport, "有密码", {}, {}, {}},
      {"0?poperto|0|" + kReport, "0", {}, {}, {}},
      {"3?pgpdfto|75|" + kReport, {}, 75, "75%", kLightTextColour},
      {"3?pgoperto|61|" + kReport, {}, 61, "61%", kLightTextColour},
      {"3?pgtopdf|60|" + kReport, {}, 60, "60%", {}},
      {"3?pgpdfto|7x|" + kReport, {}, 7, "7x%", {}},
  };
  // A page count of -1 shows "有密码". Progress text is the raw number plus '%', while the value uses
  // its leading digits, so 7x gives 7. Only pdfto and operto progress sets the light colour.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queued);
    sink.changes.clear();
    dispatcher.Dispatch(c.queued);
    ASSERT_EQ(sink.changes.size(), 1u);
    EXPECT_EQ(sink.changes[0].first, &report);
    const RowChange& change = sink.changes[0].second;
    EXPECT_EQ(change.pageText, c.pageText);
    EXPECT_EQ(change.progressValue, c.progressValue);
    EXPECT_EQ(change.progressText, c.progressText);
    EXPECT_EQ(change.progressTextColour, c.colour);
  }
  sink.changes.clear();
  // An unlisted path, an unknown message kind, a missing path and a body too short to split all
  // leave rows alone, and none of them frees a slot.
  for (const char* ignored : {"0?ppdfto|12|C:\\gone.pdf", "3?pgpdfto|50|C:\\gone.pdf", "0?pxpdfto|12|C:\\a.pdf",
                              "0?ppdfto|12", "0?p|1"}) {
    dispatcher.Dispatch(ignored);
  }
  EXPECT_TRUE(sink.changes.empty());
  EXPECT_TRUE(FreeSlots().empty());
}

TEST_F(ReplyDispatchTest, ResultsShowTheirEndFreeTheirSlotAndTheLastMakesTheFamilyIdle) {
  Start(ConversionFamily::pdfto, 3);
  dispatcher.Dispatch("2?okpdfto|-2|" + kSecret + "|");
  dispatcher.Dispatch("1?okpdfto|0|" + kReport + "|D:\\out\\report.docx");
  // Two of the three jobs have ended, so the family is not idle yet.
  EXPECT_TRUE(sink.idle.empty());
  // A list file is not listed: its result only ends the job. -3 counts as success.
  dispatcher.Dispatch("5?okpdfto|-3|C:\\common\\imgto1.hs|D:\\out\\all.pdf");

  // Only the two listed rows change; the -3 result on the unlisted list file adds no change but
  // still ends a job.
  ASSERT_EQ(sink.changes.size(), 2u);
  const RowChange& failed = sink.changes[0].second;
  EXPECT_EQ(sink.changes[0].first, &secret);
  EXPECT_EQ(failed.progressValue, 0);
  EXPECT_EQ(failed.progressText, "转换失败");
  // A failure resets the row's password to empty, while a success leaves the password unset.
  EXPECT_EQ(failed.password, "");
  EXPECT_EQ(failed.progressTextColour, kDarkTextColour);
  const RowChange& done = sink.changes[1].second;
  EXPECT_EQ(done.progressValue, 100);
  EXPECT_EQ(done.progressText, "转换成功");
  EXPECT_EQ(done.outputPath, "D:\\out\\report.docx");
  EXPECT_EQ(done.progressTextColour, kLightTextColour);
  EXPECT_FALSE(done.password);

  ASSERT_EQ(sink.successes.size(), 1u);
  EXPECT_EQ(sink.successes[0].sourcePath, kReport);
  EXPECT_EQ(sink.successes[0].outputPath, "D:\\out\\report.docx");
  // The output name is the text after the last backslash, and pdfto is recorded as family "0".
  EXPECT_EQ(sink.successes[0].outputName, "report.docx");
  EXPECT_EQ(sink.successes[0].family, "0");
  // Slots come back in reply order, whether the result failed or succeeded.
  EXPECT_EQ(FreeSlots(), (std::vector<int>{2, 1, 5}));
  EXPECT_EQ(sink.idle, std::vector<ConversionFamily>{ConversionFamily::pdfto});
  // The third ended job makes the family idle once and clears its busy flag.
  EXPECT_FALSE(state.Family(ConversionFamily::pdfto).BusyFlag);
}

TEST_F(ReplyDispatchTest, APasswordRequestKeepsTheJobPendingUnlessItsInputIsNotListed) {
  Start(ConversionFamily::operto, 2);
  dispatcher.Dispatch("4?okoperto|-6|" + kSecret + "|split");
  // A -6 on a listed input is parked: the job still counts as pending, and the body without its
  // slot prefix waits in PasswordQueue.
  EXPECT_EQ(state.Family(ConversionFamily::operto).PendingCount, 2);
  std::string asked;
  ASSERT_TRUE(state.PasswordQueue.TakeFront(asked));
  EXPECT_EQ(asked, "okoperto|-6|" + kSecret + "|split");
  EXPECT_TRUE(sink.changes.empty());

  // For an unlisted input no password can be asked, so the request is neither queued nor shown; it
  // only ends its job.
  dispatcher.Dispatch("6?okoperto|-6|C:\\common\\imgto7.hs|merge");
  dispatcher.Dispatch("7?okoperto|-6|C:\\common\\imgto8.hs|merge");
  EXPECT_TRUE(state.PasswordQueue.Empty());
  EXPECT_TRUE(sink.changes.empty());
  // The parked request's slot 4 was freed too. Only the two unlisted requests ended jobs, taking
  // the pending count from two to zero, so the family goes idle.
  EXPECT_EQ(FreeSlots(), (std::vector<int>{4, 6, 7}));
  EXPECT_EQ(sink.idle, std::vector<ConversionFamily>{ConversionFamily::operto});

  // For operto, a -6 reply is a password request and never a locked-file failure.
  EXPECT_TRUE(sink.locked.empty());
}

// Other formats to PDF cannot be sent a password: -6 there is a file locked by one, which failed
// like any other failure (no history success), whatever the reply names as its output.
TEST_F(ReplyDispatchTest, ALockedOfficeFileFailsAndIsReportedOnlyWhenListed) {
  Start(ConversionFamily::topdf, 3);
  // The output named in this reply is ignored, and a reply with no output part is handled the same
  // way.
  dispatcher.Dispatch("8?oktopdf|-6|" + kReport + "|D:\\out\\report.pdf");
  dispatcher.Dispatch("9?oktopdf|-6|" + kSecret);
  dispatcher.Dispatch("3?oktopdf|-6|C:\\gone.docx");
  EXPECT_TRUE(state.PasswordQueue.Empty());
  ASSERT_EQ(sink.changes.size(), 2u);
  for (const auto& change : sink.changes) {
    EXPECT_EQ(change.second.progressText, "转换失败");
    EXPECT_EQ(change.second.progressValue, 0);
    EXPECT_FALSE(change.second.outputPath);
  }
  EXPECT_TRUE(sink.successes.empty());
  // LockedFileFailed fires once per listed row; the unlisted gone.docx only frees its slot and
  // ends its job.
  EXPECT_EQ(sink.locked, (std::vector<ConversionFamily>{ConversionFamily::topdf, ConversionFamily::topdf}));
  EXPECT_EQ(FreeSlots(), (std::vector<int>{8, 9, 3}));
  EXPECT_EQ(sink.idle, std::vector<ConversionFamily>{ConversionFamily::topdf});
}

// A merge's or images-into-one's result names its list file: it reaches each row that went in
// and is still listed, records no history, and ends the job once.
TEST_F(ReplyDispatchTest, AListJobsResultReachesEveryRowItWasMadeOf) {
  const std::string merged = "D:\\out\\report_merged.pdf";
  const struct {
    ConversionFamily family;
    std::string queued;
    std::string shown;
    std::optional<std::string> outputPath;
  } cases[] = {
      {ConversionFamily::operto, "3?okoperto|0|C:\\common\\imgto1.hs|" + merged, "转换成功", merged},
      {ConversionFamily::operto, "4?okoperto|-6|C:\\common\\imgto1.hs|merge", "转换失败", {}},
      {ConversionFamily::topdf, "5?oktopdf|-2|C:\\common\\imgto1.hs|", "转换失败", {}},
      {ConversionFamily::topdf, "6?oktopdf|0|C:\\common\\imgto1.hs", "转换失败", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queued);
    sink.changes.clear();
    sink.idle.clear();
    Start(c.family, 1);
    // removed.pdf has no registry entry, so only report and secret change, in list order.
    state.Family(c.family).listJobs.Add("C:\\common\\imgto1.hs", {kReport, "C:\\文档\\removed.pdf", kSecret});
    dispatcher.Dispatch(c.queued);
    ASSERT_EQ(sink.changes.size(), 2u);
    EXPECT_EQ(sink.changes[0].first, &report);
    EXPECT_EQ(sink.changes[1].first, &secret);
    for (const auto& [row, change] : sink.changes) {
      // Only a 0 result with an output is a success. A -6 on a list job fails instead of asking
      // for a password, and 0 without an output fails too.
      EXPECT_EQ(change.progressText, c.shown);
      EXPECT_EQ(change.outputPath, c.outputPath);
    }
    EXPECT_TRUE(sink.successes.empty());
    EXPECT_TRUE(state.PasswordQueue.Empty());
    EXPECT_EQ(sink.idle, std::vector<ConversionFamily>{c.family});
    // The job is forgotten with its result.
    EXPECT_TRUE(state.Family(c.family).listJobs.Take("C:\\common\\imgto1.hs").empty());
  }
}

TEST_F(ReplyDispatchTest, ASuccessWithoutOutputShowsAFailureAndOnlyJobSlotsReturn) {
  Start(ConversionFamily::pdfto, 4);
  // A 0 result with no output part shows a failure.
  dispatcher.Dispatch("1?okpdfto|0|" + kReport);
  dispatcher.Dispatch("0?okpdfto|0|" + kReport + "|D:\\a.docx");
  dispatcher.Dispatch("11?okpdfto|0|" + kReport + "|D:\\a.docx");
  dispatcher.Dispatch("1x?okpdfto|0|" + kReport + "|D:\\a.docx");
  ASSERT_EQ(sink.changes.size(), 4u);
  EXPECT_EQ(sink.changes[0].second.progressText, "转换失败");
  // The other three replies carry outputs, and each records a success even where the slot prefix
  // is 0, 11 or not a number.
  EXPECT_EQ(sink.successes.size(), 3u);
  // Only slot 1 comes back; prefixes 0, 11 and 1x put nothing in FreeSlots. Yet all four replies
  // end a job, so the family goes idle once.
  EXPECT_EQ(FreeSlots(), std::vector<int>{1});
  EXPECT_EQ(sink.idle.size(), 1u);
}

}  // namespace
