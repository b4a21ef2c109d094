// What one converter reply does, decided on the response worker: page counts, progress and
// results reach their row, results count the family's jobs down and give their slot back, and a
// result that asks for a password goes to the password worker. The decisions that concern the
// screen and the history store go to a sink, which applies them on its own terms.
#pragma once

#include <string>
#include <vector>

#include "pipeline/Catalogue.h"
#include "storage/HistoryStore.h"
#include "pipeline/PipelineState.h"
#include "pipeline/Reply.h"
#include "pipeline/RowChange.h"
#include "platform/TextHelpers.h"

// Texts a row shows for what a converter answered.
constexpr const char* kSucceededText = "转换成功";
constexpr const char* kFailedText = "转换失败";
// Progress above this percentage is written in the light colour, over the filled bar.
constexpr int kLightProgressAbove = 60;

template <class Row>
class ReplySink {
 public:
  virtual ~ReplySink() = default;
  // Called while the family's registry lists the row, so the row is alive during the call.
  virtual void ChangeRow(Row* row, const RowChange& change) = 0;
  // Every result, before anything is done about it (for the program's log).
  virtual void ResultArrived(const ConverterReply& reply) = 0;
  virtual void RecordSuccess(const HistoryUpdate& update) = 0;
  // A listed file's job failed because the file is locked by a password the converter cannot be
  // given (after its row has shown the failure).
  virtual void LockedFileFailed(ConversionFamily family) = 0;
  // The last job of the family's start has ended: the family is idle again.
  virtual void FamilyIdle(ConversionFamily family) = 0;
};

RowChange PageCountChange(const ConverterReply& reply);
RowChange ProgressChange(const ConverterReply& reply);
// The row's look after its job ended; a success without an output path shows as a failure.
RowChange ResultChange(ResultOutcome outcome, const ConverterReply& reply);
// The job slot a result gives back; nothing for slot texts that are not wholly a number and for
// slot 0, which belongs to the page-count service and must never carry a job.
std::optional<int> ReturnedJobSlot(const std::string& slotText);

template <class Row>
class ReplyDispatcher {
 public:
  ReplyDispatcher(PipelineState<Row>& state, ReplySink<Row>& sink) : m_state(state), m_sink(sink) {}

  // One "slot?body" text; texts that do not parse or whose key is unknown change nothing.
  void Dispatch(const std::string& queued) {
    if (const std::optional<ReceivedReply> received = ReadReceived(queued)) Dispatch(*received);
  }

  void Dispatch(const ReceivedReply& received) {
    const ConverterReply& reply = received.reply;
    switch (received.key.kind) {
      case ReplyKind::PageCount: ChangeListedRow(received.key.family, reply.field2, PageCountChange(reply)); break;
      case ReplyKind::Progress: ChangeListedRow(received.key.family, reply.field2, ProgressChange(reply)); break;
      case ReplyKind::Result: HandleResult(received.key.family, reply); break;
    }
  }

 private:
  // The registry's lock is held while the sink hears of the row, so the row cannot go meanwhile.
  // True when the path is listed.
  bool ChangeListedRow(ConversionFamily family, const std::string& path, const RowChange& change) {
    return m_state.Family(family).registry.WithRow(path, [&](Row* row) { m_sink.ChangeRow(row, change); });
  }

  void HandleResult(ConversionFamily family, const ConverterReply& reply) {
    m_sink.ResultArrived(reply);
    FamilyBook<Row>& book = m_state.Family(family);
    const ResultOutcome outcome = ClassifyResult(family, reply);
    // A listed file that needs a password stays pending: the password worker asks and sends the
    // job again. For an unlisted input (a merge's list file) the job simply ends.
    if (outcome == ResultOutcome::NeedsPassword && book.registry.Find(reply.field2)) {
      m_state.PasswordQueue.Push(reply.body);
      ReturnSlot(reply.slotText);
      return;
    }
    const bool idle = book.FinishJob();
    const std::vector<std::string> members = book.listJobs.Take(reply.field2);
    if (!members.empty()) {
      ShowListJobResult(family, members, outcome, reply);
    } else if (outcome != ResultOutcome::NeedsPassword) {
      const bool listed = ChangeListedRow(family, reply.field2, ResultChange(outcome, reply));
      if (listed && outcome == ResultOutcome::Succeeded) {
        m_sink.RecordSuccess({reply.field2, *reply.field3, FileNameOf(*reply.field3),
                              FamilyInfoOf(family).historyType});
      } else if (listed && outcome == ResultOutcome::Locked) {
        m_sink.LockedFileFailed(family);
      }
    }
    ReturnSlot(reply.slotText);
    if (idle) m_sink.FamilyIdle(family);
  }

  // Every row still listed that went into a job over a list file shows how the job ended, and
  // on success leads to its one output. Such a job has no history record. A password the job
  // still lacked ends it as a failure, and the next start asks again.
  void ShowListJobResult(ConversionFamily family, const std::vector<std::string>& members, ResultOutcome outcome,
                         const ConverterReply& reply) {
    const RowChange change = ResultChange(outcome, reply);
    for (const std::string& path : members) ChangeListedRow(family, path, change);
  }

  void ReturnSlot(const std::string& slotText) {
    if (const std::optional<int> slot = ReturnedJobSlot(slotText)) m_state.FreeSlots.Push(*slot);
  }

  PipelineState<Row>& m_state;
  ReplySink<Row>& m_sink;
};
