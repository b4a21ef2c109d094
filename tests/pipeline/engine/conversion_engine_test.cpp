// The conversion engine against a recording stand-in of the window's rows and of the converter
// link: what reaches the rows from a received text, how jobs start and end, the password and
// merge paths, and a stop that does not wait for a UI thread that no longer answers.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/controls/Control.h"
#include "pipeline/engine/ConversionEngine.h"
#include "pipeline/ListFile.h"
#include "storage/Ini.h"
#include "tests/storage/ScopedProfile.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// The rows: made on request, their changes recorded in order; UI-thread work waits in a queue
// until the test (the UI thread) runs it.
class RecordingRows : public EngineRows {
 public:
  struct Change {
    CControl* row;
    RowChange change;
  };

  CControl* AddRow(ConversionFamily family, const std::string& path, int) override {
    auto row = std::make_unique<CControl>();
    CControl* made = row.get();
    std::lock_guard<std::mutex> hold(m_lock);
    m_lists[family].push_back({made, path});
    m_made.push_back(std::move(row));
    return made;
  }
  void ChangeRow(CControl* row, const RowChange& change) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_changes.push_back({row, change});
  }
  void FamilyIdle(ConversionFamily family) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_idle.push_back(family);
  }
  void LockedFileFailed(ConversionFamily) override {}
  void RunOnUiThread(std::function<void()> task) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_tasks.push_back(std::move(task));
  }
  std::optional<RowRead> ReadRow(ConversionFamily family, int index) override {
    std::lock_guard<std::mutex> hold(m_lock);
    const std::vector<Listed>& list = m_lists[family];
    if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
    return Read(list[index]);
  }
  RowRead ReadListedRow(CControl* row) override {
    std::lock_guard<std::mutex> hold(m_lock);
    for (const auto& family : m_lists) {
      for (const Listed& listed : family.second) {
        if (listed.row == row) return Read(listed);
      }
    }
    return {};
  }
  // Answers at once with the automatic answer, or keeps the question for Answer when there is none.
  void AskPassword(const std::string& path, std::function<void(const std::string&)> answered) override {
    std::unique_lock<std::mutex> hold(m_lock);
    m_asked.push_back(path);
    m_askedOn.push_back(std::this_thread::get_id());
    if (m_autoAnswer.empty()) {
      m_open.push_back(std::move(answered));
      return;
    }
    const std::string answer = m_autoAnswer;
    hold.unlock();
    answered(answer);
  }
  // UI thread: the oldest open question gets its answer.
  void Answer(const std::string& password) {
    std::function<void(const std::string&)> answered;
    {
      std::lock_guard<std::mutex> hold(m_lock);
      answered = std::move(m_open.front());
      m_open.pop_front();
    }
    answered(password);
  }
  void AnswerLater() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_autoAnswer.clear();
  }

  // UI thread: runs the handed-over work until `done` holds; false after `ms`.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds ms = 3000ms) {
    const auto deadline = std::chrono::steady_clock::now() + ms;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::deque<std::function<void()>> tasks;
      {
        std::lock_guard<std::mutex> hold(m_lock);
        tasks.swap(m_tasks);
      }
      for (auto& task : tasks) task();
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }

  void SetPageText(ConversionFamily family, int index, const std::string& text) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_lists[family][index].pageText = text;
  }
  std::vector<Change> Changes() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_changes;
  }
  std::vector<ConversionFamily> Idle() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_idle;
  }
  std::vector<std::string> Asked() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_asked;
  }
  std::vector<std::thread::id> AskedOn() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_askedOn;
  }
  CControl* RowOf(ConversionFamily family, int index) {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_lists[family][index].row;
  }

 private:
  struct Listed {
    CControl* row;
    std::string path;
    std::string pageText = "读取中";
  };
  static RowRead Read(const Listed& listed) {
    return {listed.row, {listed.path, "", "全部", "Word(.docx)"}, listed.pageText};
  }

  std::mutex m_lock;
  std::map<ConversionFamily, std::vector<Listed>> m_lists;
  std::vector<std::unique_ptr<CControl>> m_made;
  std::vector<Change> m_changes;
  std::vector<ConversionFamily> m_idle;
  std::deque<std::function<void()>> m_tasks;
  std::vector<std::string> m_asked;
  std::vector<std::thread::id> m_askedOn;
  std::string m_autoAnswer = "pw";
  std::deque<std::function<void(const std::string&)>> m_open;
};

// The converter side: records what the engine sends and starts; the test speaks for the
// converter instances through Send.
class RecordingLink : public ConverterLink {
 public:
  void Open(int slots, Receive receive) override {
    m_slots = slots;
    m_receive = std::move(receive);
  }
  void RunReceiver() override {
    std::unique_lock<std::mutex> hold(m_lock);
    m_closedChanged.wait(hold, [this] { return m_closed; });
  }
  void Close() override {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      m_closed = true;
    }
    m_closedChanged.notify_all();
  }
  bool SendToPageService(const std::string& command) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_pageQueries.push_back(command);
    return true;
  }
  void StartConverter(const std::string& arguments) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_programs.push_back(arguments);
  }
  bool StartJob(int, const std::string& arguments, const std::string&) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_jobs.push_back(arguments);
    return m_jobsStart;
  }
  void ResultArrived(int slot) override {
    std::lock_guard<std::mutex> hold(m_lock);
    m_results.push_back(slot);
  }
  std::vector<std::string> TakeAbandoned() override { return {}; }

  // A converter instance sends a text on the slot (the receiver thread's call).
  void Send(int slot, const std::string& text) { m_receive(slot, text); }

  template <class T>
  T Get(const T RecordingLink::*member) {
    std::lock_guard<std::mutex> hold(m_lock);
    return this->*member;
  }

  int m_slots = 0;
  bool m_jobsStart = true;
  bool m_closed = false;
  std::vector<std::string> m_pageQueries, m_programs, m_jobs;
  std::vector<int> m_results;

 private:
  Receive m_receive;
  std::mutex m_lock;
  std::condition_variable m_closedChanged;
};

const std::string kReport = "C:\\文档\\report.pdf";
const std::string kLocked = "C:\\文档\\locked.pdf";

class ConversionEngineTest : public ::testing::Test {
 protected:
  ConversionEngineTest() : m_scope(m_profile.path()) {
    m_settings.SetPath(m_profile / "macro.config");
    m_engine.OpenChannel();
    m_engine.StartThreads();
  }
  ~ConversionEngineTest() override {
    m_link.Close();
    EXPECT_TRUE(m_engine.Stop(2000ms));
  }

  std::vector<std::string> Jobs() { return m_link.Get(&RecordingLink::m_jobs); }
  bool HasChange(CControl* row, const std::function<bool(const RowChange&)>& is) {
    for (const auto& change : m_rows.Changes()) {
      if (change.row == row && is(change.change)) return true;
    }
    return false;
  }

  TempFolder m_profile;
  ScopedProfile m_scope;
  CIni m_settings;
  RecordingRows m_rows;
  RecordingLink m_link;
  ConversionEngine m_engine{m_rows, m_link, m_settings};
};

TEST_F(ConversionEngineTest, AReceivedTextReachesItsRowInOneCallAndAJobEndsThere) {
  ASSERT_TRUE(m_engine.Register(ConversionFamily::pdfto, kReport));
  EXPECT_FALSE(m_engine.Register(ConversionFamily::pdfto, kReport));  // listed already
  EXPECT_FALSE(m_engine.Register(ConversionFamily::pdfto, "C:\\a.docx"));  // not for this list
  CControl* row = m_rows.RowOf(ConversionFamily::pdfto, 0);
  ASSERT_TRUE(m_rows.PumpUntil([&] { return m_link.Get(&RecordingLink::m_pageQueries).size() == 1; }));
  EXPECT_EQ(m_link.Get(&RecordingLink::m_pageQueries)[0], "0<ppdfto|0|" + std::to_string(kReport.size()) + "|" + kReport + ">");
  EXPECT_EQ(m_link.m_slots, 11);

  // Noise, unknown keys and texts for files not listed change nothing.
  m_link.Send(0, "no body");
  m_link.Send(0, "<zzz|1|" + kReport + ">");
  m_link.Send(0, "<ppdfto|3|C:\\other.pdf>");
  m_link.Send(0, "x<ppdfto|12|" + kReport + ">y");
  ASSERT_TRUE(m_rows.PumpUntil([&] { return !m_rows.Changes().empty(); }));
  std::vector<RecordingRows::Change> changes = m_rows.Changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].row, row);
  EXPECT_EQ(changes[0].change.pageText, "12");

  ASSERT_TRUE(m_engine.StartConversion(ConversionFamily::pdfto, ""));
  EXPECT_TRUE(m_engine.Busy(ConversionFamily::pdfto));
  EXPECT_TRUE(HasChange(row, [](const RowChange& c) { return c.progressText == "0%"; }));
  ASSERT_TRUE(m_rows.PumpUntil([&] { return Jobs().size() == 1; }));
  EXPECT_EQ(Jobs()[0], "1 1<pdfto|0|" + std::to_string(kReport.size() + 1) + "|" + kReport + "*|0-0||Word(.docx)>");

  m_link.Send(1, "<pgpdfto|75|" + kReport + ">");
  m_link.Send(1, "<okpdfto|0|" + kReport + "|D:\\out\\report.docx>");
  ASSERT_TRUE(m_rows.PumpUntil([&] { return !m_rows.Idle().empty(); }));
  EXPECT_TRUE(HasChange(row, [](const RowChange& c) { return c.progressText == "75%" && c.progressValue == 75; }));
  EXPECT_TRUE(HasChange(row, [](const RowChange& c) { return c.outputPath == "D:\\out\\report.docx"; }));
  EXPECT_EQ(m_rows.Idle(), std::vector<ConversionFamily>{ConversionFamily::pdfto});
  EXPECT_FALSE(m_engine.Busy(ConversionFamily::pdfto));
  EXPECT_EQ(m_link.Get(&RecordingLink::m_results), std::vector<int>{1});  // the watch hears of it once
  EXPECT_EQ(m_engine.State().FreeSlots.Size(), 10u);
}

TEST_F(ConversionEngineTest, AJobWhoseInstanceDoesNotStartFailsAndFreesItsSlot) {
  m_link.m_jobsStart = false;
  ASSERT_TRUE(m_engine.Register(ConversionFamily::pdfto, kReport));
  ASSERT_TRUE(m_engine.StartConversion(ConversionFamily::pdfto, ""));
  ASSERT_TRUE(m_rows.PumpUntil([&] { return !m_rows.Idle().empty(); }));
  EXPECT_TRUE(HasChange(m_rows.RowOf(ConversionFamily::pdfto, 0),
                        [](const RowChange& c) { return c.progressText == "转换失败"; }));
  EXPECT_EQ(m_engine.State().FreeSlots.Size(), 10u);
}

// The question is asked on the UI thread, one at a time: the second reply waits for the answer
// to the first, which sends that job again.
TEST_F(ConversionEngineTest, PasswordRepliesAreAskedOnTheUiThreadOneAtATimeAndTheAnswerSendsTheJobAgain) {
  const std::string other = "C:\\文档\\other.pdf";
  m_rows.AnswerLater();
  ASSERT_TRUE(m_engine.Register(ConversionFamily::pdfto, kLocked));
  ASSERT_TRUE(m_engine.Register(ConversionFamily::pdfto, other));
  ASSERT_TRUE(m_engine.StartConversion(ConversionFamily::pdfto, ""));
  ASSERT_TRUE(m_rows.PumpUntil([&] { return Jobs().size() == 2; }));
  m_link.Send(1, "<okpdfto|-6|" + kLocked + "|Word(.docx)>");
  m_link.Send(2, "<okpdfto|-6|" + other + "|Word(.docx)>");
  ASSERT_TRUE(m_rows.PumpUntil([&] { return !m_rows.Asked().empty(); }));
  EXPECT_FALSE(m_rows.PumpUntil([&] { return m_rows.Asked().size() > 1; }, 300ms));
  EXPECT_EQ(m_rows.Asked(), std::vector<std::string>{kLocked});
  EXPECT_EQ(m_rows.AskedOn(), std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_TRUE(m_engine.Busy(ConversionFamily::pdfto));  // the jobs wait for their passwords

  m_rows.Answer("secret");
  EXPECT_TRUE(HasChange(m_rows.RowOf(ConversionFamily::pdfto, 0),
                        [](const RowChange& c) { return c.password == "secret"; }));
  ASSERT_TRUE(m_rows.PumpUntil([&] { return Jobs().size() == 3 && m_rows.Asked().size() == 2; }));
  // On the slot free next: the ones the password replies gave back went to the end of the pool.
  EXPECT_EQ(Jobs()[2], "3 1<pdfto|0|0|" + kLocked + "*|0-0|secret|Word(.docx)>");
  EXPECT_EQ(m_rows.Asked()[1], other);
  m_rows.Answer("592746");
  ASSERT_TRUE(m_rows.PumpUntil([&] { return Jobs().size() == 4; }));
  EXPECT_EQ(Jobs()[3], "4 1<pdfto|0|0|" + other + "*|0-0|592746|Word(.docx)>");
}

TEST_F(ConversionEngineTest, AMergeReadsItsRowsOnTheUiThreadAndAsksOnlyForTheEncryptedOne) {
  const std::string locked = m_profile / "locked.pdf";
  const std::string plain = m_profile / "plain.pdf";
  for (const auto& [path, bytes] : {std::pair{locked, std::string("%PDF-1.4 /Encrypt 5 0 R")},
                                    std::pair{plain, std::string("%PDF-1.4")}}) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
  }
  ASSERT_TRUE(m_engine.Register(ConversionFamily::operto, plain));
  ASSERT_TRUE(m_engine.Register(ConversionFamily::operto, locked));
  m_rows.SetPageText(ConversionFamily::operto, 0, "3");
  ASSERT_TRUE(m_engine.StartConversion(ConversionFamily::operto, "merge"));
  // Nothing is read while the UI thread does not run what was handed to it.
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(m_rows.Asked().empty());
  ASSERT_TRUE(m_rows.PumpUntil([&] {
    const std::vector<std::string> jobs = Jobs();
    return !jobs.empty() && jobs.back().find("|merge>") != std::string::npos;
  }));
  EXPECT_EQ(m_rows.Asked(), std::vector<std::string>{locked});
  EXPECT_EQ(m_rows.AskedOn(), std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_TRUE(HasChange(m_rows.RowOf(ConversionFamily::operto, 1), [](const RowChange& c) { return c.password == "pw"; }));
}

// Pictures listed for text recognition stay in the list when the user then merges: the merge
// neither asks for their password, nor resets their progress, nor puts them into its list file.
TEST_F(ConversionEngineTest, AMergeLeavesOutThePicturesListedForTextRecognition) {
  const std::string plain = m_profile / "plain.pdf";
  const std::string picture = m_profile / "scan.png";
  for (const auto& [path, bytes] : {std::pair{plain, std::string("%PDF-1.4")},
                                    std::pair{picture, std::string("\x89PNG /Encrypt ")}}) {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
  }
  ASSERT_FALSE(m_engine.Register(ConversionFamily::operto, picture, "merge"));
  ASSERT_TRUE(m_engine.Register(ConversionFamily::operto, picture, "ocrto"));
  ASSERT_TRUE(m_engine.Register(ConversionFamily::operto, plain, "ocrto"));
  ASSERT_TRUE(m_engine.StartConversion(ConversionFamily::operto, "merge"));
  ASSERT_TRUE(m_rows.PumpUntil([&] { return !Jobs().empty(); }));
  EXPECT_TRUE(m_rows.Asked().empty());
  EXPECT_FALSE(HasChange(m_rows.RowOf(ConversionFamily::operto, 0), [](const RowChange&) { return true; }));
  EXPECT_TRUE(HasChange(m_rows.RowOf(ConversionFamily::operto, 1), [](const RowChange& c) { return c.progressText == "0%"; }));
  // "1 1<operto|0|<length>|<list file>*<folder>|0-0|<digest>|merge>"
  const std::string job = Jobs()[0];
  ASSERT_NE(job.find("|merge>"), std::string::npos) << job;
  const size_t pathAt = job.find('|', job.find("|0|") + 3) + 1;
  const std::string listFile = job.substr(pathAt, job.find('*', pathAt) - pathAt);
  EXPECT_EQ(ReadFileBytes(listFile), Base64Encode(FormatListBody("operto", {plain}, {"0-0"}, {""}, "merge")));
}

TEST_F(ConversionEngineTest, StopEndsEveryThreadWithinItsBoundEvenWithAMergeWaitingForTheUiThread) {
  ASSERT_TRUE(m_engine.Register(ConversionFamily::operto, kReport));
  ASSERT_TRUE(m_engine.StartConversion(ConversionFamily::operto, "merge"));
  std::this_thread::sleep_for(150ms);  // the merge worker now waits for a row the UI never reads
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(m_engine.Stop(2000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - began, 500ms);
  EXPECT_TRUE(m_link.Get(&RecordingLink::m_closed));
  EXPECT_TRUE(Jobs().empty());  // no job made of a merge cut short
}

// The user has not answered when the program stops: the merge worker leaves at once, sends no
// job, and an answer that still comes afterwards is harmless.
TEST_F(ConversionEngineTest, StopWithAPasswordQuestionOpenLeavesAtOnceAndALateAnswerIsHarmless) {
  const std::string locked = m_profile / "locked.pdf";
  FILE* file = fopen(locked.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fputs("%PDF-1.4 /Encrypt 5 0 R", file);
  fclose(file);
  m_rows.AnswerLater();
  ASSERT_TRUE(m_engine.Register(ConversionFamily::operto, locked));
  ASSERT_TRUE(m_engine.StartConversion(ConversionFamily::operto, "merge"));
  ASSERT_TRUE(m_rows.PumpUntil([&] { return !m_rows.Asked().empty(); }));
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(m_engine.Stop(2000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - began, 500ms);
  m_rows.Answer("late");
  m_rows.PumpUntil([] { return false; }, 200ms);
  EXPECT_TRUE(Jobs().empty());
}

}  // namespace
