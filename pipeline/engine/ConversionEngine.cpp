#include "pipeline/engine/ConversionEngine.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "pipeline/Catalogue.h"
#include "storage/HistoryStore.h"
#include "pipeline/MergePasswords.h"
#include "pipeline/OptionRules.h"
#include "storage/OutputFolderSettings.h"
#include "platform/ProgramLog.h"
#include "pipeline/Protocol.h"
#include "pipeline/Registration.h"
#include "pipeline/StartPlan.h"

namespace {

constexpr const char* kImagesIntoOneKind = "imgall";

}  // namespace

// The answer lives in a slot shared with the UI thread, which may give it after this worker has
// stopped waiting. The engine outlives what the UI thread still holds of a question: its tasks
// and the password dialog go with the window that owns the engine.
template <class T>
std::optional<T> ConversionEngine::AwaitUiAnswer(std::function<void(std::function<void(T)>)> ask) {
  struct Slot {
    std::mutex lock;
    std::optional<T> answer;
  };
  const auto slot = std::make_shared<Slot>();
  std::function<void(T)> give = [this, slot](T answer) {
    {
      std::lock_guard<std::mutex> hold(slot->lock);
      slot->answer = std::move(answer);
    }
    m_workers.Wake();
  };
  m_rows.RunOnUiThread([ask = std::move(ask), give] { ask(give); });
  const bool answered = m_workers.Await([&slot] {
    std::lock_guard<std::mutex> hold(slot->lock);
    return slot->answer.has_value();
  });
  if (!answered) return std::nullopt;
  std::lock_guard<std::mutex> hold(slot->lock);
  return std::move(slot->answer);
}

ConversionEngine::ConversionEngine(EngineRows& rows, ConverterLink& link, const CIni& settings)
    : m_rows(rows), m_link(link), m_settings(settings) {}

// The owner stops the engine before it goes (a thread still inside its work after Stop keeps the
// engine to the end of the process); an engine never stopped stops here.
ConversionEngine::~ConversionEngine() {
  if (m_workers.Live() > 0 || m_receiver.Live() > 0) (void)Stop(kStopBound);
}

void ConversionEngine::OpenChannel() {
  m_link.Open(kChannelSlotCount, [this](int slot, const std::string& text) { Receive(slot, text); });
  m_state.FillFreeSlots();
}

void ConversionEngine::StartThreads() {
  m_workers.StartLoop([this] { MergePass(); }, kMergePause);
  m_workers.StartLoop([this] { ResponsePass(); }, kResponsePause);
  m_receiver.Start([this] { m_link.RunReceiver(); });
  m_workers.StartLoop([this] { LauncherPass(); }, kLauncherPause);
  m_workers.StartLoop([this] { PasswordPass(); }, kPasswordPause);
}

void ConversionEngine::StartPageService() { m_link.StartConverter(FormatPageServiceArguments(kPageServiceSlot)); }

bool ConversionEngine::Stop(std::chrono::milliseconds bound) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + bound;
  m_workers.Stop();
  const bool workersLeft = m_workers.WaitFor(bound);
  // The receiver leaves its loop once the channel is released.
  m_receiving = false;
  m_link.Close();
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  const bool receiverLeft = m_receiver.WaitFor(std::max(left, std::chrono::milliseconds::zero()));
  if (!workersLeft || !receiverLeft) MainLog()->error("a pipeline thread was still busy at the exit");
  return workersLeft && receiverLeft;
}

// Receiver thread, while the channel holds the slot's mailbox: the text is read once here; only
// what the program understands is queued, and a result tells the watch of its instance at once.
void ConversionEngine::Receive(int slot, const std::string& text) {
  const std::optional<std::string> body = ExtractBody(text);
  if (!body) return;
  const std::optional<ReceivedReply> received = ReadReceived(FormatQueuedReply(slot, *body));
  if (!received) return;
  if (received->key.kind == ReplyKind::Result) m_link.ResultArrived(slot);
  m_state.ReceiveQueue.Push(*received);
}

void ConversionEngine::QueueReceived(const std::string& queued) {
  if (const std::optional<ReceivedReply> received = ReadReceived(queued)) m_state.ReceiveQueue.Push(*received);
}

void ConversionEngine::MergePass() {
  if (!m_state.MergeRequested) return;
  BuildMergeJob();
  m_state.MergeRequested = false;
}

void ConversionEngine::ResponsePass() {
  ReceivedReply received;
  if (m_state.ReceiveQueue.TakeFront(received)) m_replies.Dispatch(received);
}

// Jobs whose instance ended without a result end with a failure, through the reply handling.
void ConversionEngine::LauncherPass() {
  for (const std::string& failure : m_link.TakeAbandoned()) {
    MainLog()->error("a converter instance ended without a result: {}", failure);
    QueueReceived(failure);
  }
  if (::LauncherPass(m_state.SendQueue, m_state.FreeSlots, *this) == LaunchStep::Dropped)
    MainLog()->error("a command that cannot be delivered to the converter was dropped");
}

// One question at a time: the next reply waits until this one is answered, and the answer sends
// the job again on the UI thread before the worker goes on.
void ConversionEngine::PasswordPass() {
  std::string body;
  if (!m_state.PasswordQueue.TakeFront(body) || body.empty()) return;
  const std::optional<PasswordRecord> request = ReadPasswordRequest(body);
  if (!request) {
    MainLog()->warn("a password request that names no job was dropped: {}", body);
    return;
  }
  (void)AwaitUiAnswer<bool>([this, record = *request](std::function<void(bool)> done) {
    m_rows.AskPassword(record.inputPath, [this, record, done](const std::string& password) {
      PasswordRecord answered = record;
      answered.password = password;
      ResubmitWithPassword(answered);
      done(true);
    });
  });
}

bool ConversionEngine::SendToPageService(const std::string& command) { return m_link.SendToPageService(command); }

// A job that cannot start ends at once with a failure; one that starts is watched until its
// result arrives.
void ConversionEngine::StartJob(int slot, const std::string& command) {
  const std::string body = JobFailureBody(command);
  const std::string failure = body.empty() ? std::string() : FormatQueuedReply(slot, body);
  if (!m_link.StartJob(slot, FormatJobArguments(slot, command), failure) && !failure.empty()) QueueReceived(failure);
}

void ConversionEngine::ChangeRow(CControl* row, const RowChange& change) { m_rows.ChangeRow(row, change); }

void ConversionEngine::ResultArrived(const ConverterReply& reply) {
  MainLog()->info("result on slot {}: {} {} {} {}", reply.slotText, reply.key, reply.field1, reply.field2,
                  reply.field3.value_or(""));
}

// The history store opens its own connection, so this runs on the response worker.
void ConversionEngine::RecordSuccess(const HistoryUpdate& update) { MarkHistoryDone(update); }

void ConversionEngine::FamilyIdle(ConversionFamily family) { m_rows.FamilyIdle(family); }

void ConversionEngine::LockedFileFailed(ConversionFamily family) {
  MainLog()->warn("a file of family {} is locked by a password", FamilyNumber(family));
  m_rows.LockedFileFailed(family);
}

bool ConversionEngine::Register(ConversionFamily family, const std::string& path, const std::string& operKind) {
  return RegisterFile(family, operKind, m_state.Family(family), m_state.SendQueue, path,
                      [&](int tag) { return m_rows.AddRow(family, path, tag); });
}

void ConversionEngine::Unlist(ConversionFamily family, const std::string& path, bool listNowEmpty) {
  FamilyBook<CControl>& book = m_state.Family(family);
  book.registry.Erase(path);
  if (listNowEmpty) book.itemCounter.Reset();
}

void ConversionEngine::UnlistAll(ConversionFamily family) {
  FamilyBook<CControl>& book = m_state.Family(family);
  book.registry.Clear();
  book.itemCounter.Reset();
}

void ConversionEngine::SwapListed(ConversionFamily family, const std::string& first, const std::string& second) {
  m_state.Family(family).registry.SwapRows(first, second);
}

std::vector<RowRead> ConversionEngine::ReadRows(ConversionFamily family) {
  std::vector<RowRead> rows;
  for (int index = 0;; ++index) {
    std::optional<RowRead> read = m_rows.ReadRow(family, index);
    if (!read) return rows;
    rows.push_back(std::move(*read));
  }
}

namespace {

std::vector<RowJobValues> ValuesOf(const std::vector<RowRead>& rows) {
  std::vector<RowJobValues> values;
  for (const RowRead& row : rows) values.push_back(row.values);
  return values;
}

}  // namespace

bool ConversionEngine::StartConversion(ConversionFamily family, const std::string& kind) {
  FamilyBook<CControl>& book = m_state.Family(family);
  if (book.BusyFlag) return true;
  book.BeginStart();
  // The merge job is built by the merge worker, which may ask for passwords first; the family
  // stays busy meanwhile.
  if (family == ConversionFamily::operto && kind == kMergeKind) {
    m_state.MergeRequested = true;
    return true;
  }
  if (family == ConversionFamily::topdf && kind == kImagesIntoOneKind) QueueImagesIntoOne();
  else QueueSingleFileJobs(family, kind);
  return !book.EndStartIfNothingQueued();
}

void ConversionEngine::QueueSingleFileJobs(ConversionFamily family, const std::string& kind) {
  FamilyBook<CControl>& book = m_state.Family(family);
  const int number = FamilyNumber(family);
  const std::string folder = JobOutputFolder(ReadOutputFolderSetting(m_settings, number));
  const std::vector<RowRead> rows = ReadRows(family);
  const StartPlan plan = PlanSingleFileStart(family, kind, ValuesOf(rows), folder);
  for (int row : plan.resetRows) m_rows.ChangeRow(rows[row].row, ProgressResetChange());
  // The start's records go in one transaction, before any command is queued, so that no result
  // looks for its record before it is there.
  std::vector<HistoryEntry> history;
  for (const PlannedJob& job : plan.jobs) history.push_back(job.history);
  InsertHistories(history);
  for (const PlannedJob& job : plan.jobs) {
    // Counted before it is queued, so that its result cannot arrive first.
    book.AddJob();
    m_state.SendQueue.Push(job.command);
  }
}

// One job for all rows, through a list file; it has no history record of its own.
void ConversionEngine::QueueImagesIntoOne() {
  const ConversionFamily family = ConversionFamily::topdf;
  const std::vector<RowRead> rows = ReadRows(family);
  const ListJobInputs inputs = CollectListJob(ValuesOf(rows), ReadOutputFolderSetting(m_settings, FamilyNumber(family)));
  for (int row : inputs.resetRows) m_rows.ChangeRow(rows[row].row, ProgressResetChange());
  QueueListJob(family, "topdf", kImagesIntoOneKind, inputs);
}

// Any thread: the list file of a job over all rows, and its command in the send queue. False
// when nothing was queued.
bool ConversionEngine::QueueListJob(ConversionFamily family, const char* verb, const char* kind,
                                    const ListJobInputs& inputs) {
  if (inputs.paths.empty()) return false;
  const std::optional<ListFile> file = WriteListFile(verb, inputs.paths, inputs.ranges, inputs.passwords, kind);
  // Without its list file the converter could only fail the job: nothing is queued.
  if (!file) {
    MainLog()->error("the list file of a job could not be written");
    return false;
  }
  // Its result names the list file; it reaches the rows of these files.
  m_state.Family(family).listJobs.Add(file->path, inputs.paths);
  m_state.Family(family).AddJob();
  m_state.SendQueue.Push(ListJobCommand(verb, kind, *file, inputs.outputFolder));
  return true;
}

// The row keeps the password for later starts; range and output folder are read afresh. The
// job is still counted from its first start, so the family's count does not change.
void ConversionEngine::ResubmitWithPassword(const PasswordRecord& record) {
  const std::optional<ResubmitFamily> family = ResubmitFamilyOf(record.key);
  if (!family) return;
  CControl* found = m_state.families[family->family].registry.Find(record.inputPath);
  if (!found) return;
  RowChange change;
  change.password = record.password;
  m_rows.ChangeRow(found, change);
  const RowRead row = m_rows.ReadListedRow(found);
  if (row.values.path.empty()) return;
  const std::string folder = JobOutputFolder(ReadOutputFolderSetting(m_settings, family->family));
  m_state.SendQueue.Push(FormatResubmission(family->verb, FormatTarget(row.values.path, folder),
                                            CommandPageRange(row.values.pageRange), record.password, record.option));
}

// The merge of all PDF rows of the operations list into one PDF, on the merge worker: a file that is
// or looks encrypted and has no password yet is asked for one first, then all files go to the
// converter as one job through a list file.
void ConversionEngine::BuildMergeJob() {
  const ConversionFamily family = ConversionFamily::operto;
  FamilyBook<CControl>& book = m_state.Family(family);
  std::vector<RowJobValues> rows;
  for (int index = 0;; ++index) {
    std::optional<RowRead> read = ReadMergeRow(index);
    if (!read) break;
    RowJobValues& row = read->values;
    // Pictures listed for text recognition stay out of a merge, as out of every other operation.
    if (!OperKindTakesRow(kMergeKind, ExtensionOfPath(row.path))) continue;
    RowChange change = ProgressResetChange();
    if (MergeRowNeedsPassword(read->pageText, row.password, [&row] { return ContainsEncryptMarker(row.path); })) {
      const std::optional<std::string> password = AskPassword(row.path);
      if (!password) return;  // unanswered when the engine stopped
      row.password = *password;
      change.password = row.password;
    }
    book.registry.WithRow(row.path, [&](CControl* control) { m_rows.ChangeRow(control, change); });
    rows.push_back(row);
  }
  // A program on its way out sends no job made of the rows it could still read.
  if (!m_state.running) return;
  const bool queued = QueueListJob(family, "operto", kMergeKind,
                                   CollectListJob(rows, ReadOutputFolderSetting(m_settings, FamilyNumber(family))));
  if (!queued && book.EndStartIfNothingQueued()) FamilyIdle(family);
}

// Rows are read where they live, on the UI thread, one at a time: a page count that arrives
// while the user answers for an earlier row still counts for the later ones.
std::optional<RowRead> ConversionEngine::ReadMergeRow(int index) {
  std::optional<std::optional<RowRead>> read =
      AwaitUiAnswer<std::optional<RowRead>>([this, index](std::function<void(std::optional<RowRead>)> give) {
        give(m_rows.ReadRow(ConversionFamily::operto, index));
      });
  return read ? std::move(*read) : std::nullopt;
}

std::optional<std::string> ConversionEngine::AskPassword(const std::string& path) {
  return AwaitUiAnswer<std::string>(
      [this, path](std::function<void(std::string)> give) { m_rows.AskPassword(path, std::move(give)); });
}
