// The conversion engine: the pipeline's shared state (the families' registries and counts, the
// queues between the threads, the pool of job slots), its worker threads and everything they do
// (the launcher, reply handling, password requests, the merge job), and the start of a
// conversion. The main window owns it; the engine reaches the rows only through EngineRows and
// the converter only through ConverterLink. A received text is read once, on arrival, and then
// goes from the channel to its row inside the engine, until the one EngineRows call.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "pipeline/engine/ConverterLink.h"
#include "pipeline/engine/EngineRows.h"
#include "pipeline/Launcher.h"
#include "pipeline/PasswordRequest.h"
#include "pipeline/PipelineState.h"
#include "pipeline/ReplyDispatch.h"
#include "platform/WorkerThreads.h"

class CControl;
class CIni;

using MainPipeline = PipelineState<CControl>;

class ConversionEngine : private ReplySink<CControl>, private ConverterOutlet {
 public:
  // The worker pauses the converter protocol fixes.
  static constexpr std::chrono::milliseconds kMergePause{50};
  static constexpr std::chrono::milliseconds kResponsePause{10};
  static constexpr std::chrono::milliseconds kLauncherPause{120};
  static constexpr std::chrono::milliseconds kPasswordPause{10};
  // How long an engine that was never stopped waits for its threads when it goes.
  static constexpr std::chrono::milliseconds kStopBound{3000};

  // `settings` holds the output-folder choices, read afresh by every start.
  ConversionEngine(EngineRows& rows, ConverterLink& link, const CIni& settings);
  ~ConversionEngine() override;
  ConversionEngine(const ConversionEngine&) = delete;
  ConversionEngine& operator=(const ConversionEngine&) = delete;

  MainPipeline& State() { return m_state; }
  // Cleared by Stop (or by whoever ends the program's loops); the request worker reads it too.
  std::atomic<bool>& Running() { return m_state.running; }

  // Start-up, in this order: the channel's slots and the job slots in the pool, then the merge
  // worker, the response worker, the channel receiver, the launcher and the password worker.
  void OpenChannel();
  void StartThreads();
  // Starts the converter's page-count service on its slot.
  void StartPageService();

  // UI thread: lists the file in the family, through EngineRows::AddRow, and queues its page
  // query. False for a file the family does not take or lists already. `operKind`: the kind the
  // operations area's options choose now, which decides whether that list takes pictures.
  bool Register(ConversionFamily family, const std::string& path, const std::string& operKind = std::string());
  bool Busy(ConversionFamily family) const { return m_state.Family(family).BusyFlag; }
  // UI thread: a row leaves its list, or all rows do; when a list becomes empty its rows' tags
  // start again at 0.
  void Unlist(ConversionFamily family, const std::string& path, bool listNowEmpty);
  void UnlistAll(ConversionFamily family);
  // UI thread: two rows exchanged their files.
  void SwapListed(ConversionFamily family, const std::string& first, const std::string& second);

  // UI thread: starts the family's conversion of kind `kind` (the family's work-area choice;
  // unused for PDF to other formats). The family is busy afterwards unless nothing was queued
  // (false then).
  bool StartConversion(ConversionFamily family, const std::string& kind);
  // The end: clears the running flag, wakes every pause and waits up to `bound` for the pipeline
  // threads to leave their passes, then releases the channel, which ends the receiver and tells
  // the converter instances, and waits for the receiver. False when a thread was still inside
  // (the engine must then be left to the end of the process).
  [[nodiscard]] bool Stop(std::chrono::milliseconds bound);

 private:
  // Worker passes.
  void MergePass();
  void ResponsePass();
  void LauncherPass();
  void PasswordPass();
  void Receive(int slot, const std::string& text);
  void QueueReceived(const std::string& queued);

  // Worker side: runs `ask` on the UI thread with a function that takes the answer (then or
  // later, on the UI thread) and waits for it; nothing once the engine stops.
  template <class T>
  std::optional<T> AwaitUiAnswer(std::function<void(std::function<void(T)>)> ask);
  // Worker side: the user's password for the file, asked on the UI thread.
  std::optional<std::string> AskPassword(const std::string& path);
  // UI thread: the job of a password record goes again, with that password.
  void ResubmitWithPassword(const PasswordRecord& record);

  // ConverterOutlet, for the launcher's pass.
  bool SendToPageService(const std::string& command) override;
  void StartJob(int slot, const std::string& command) override;

  // ReplySink, for the reply handling.
  void ChangeRow(CControl* row, const RowChange& change) override;
  void ResultArrived(const ConverterReply& reply) override;
  void RecordSuccess(const HistoryUpdate& update) override;
  void FamilyIdle(ConversionFamily family) override;
  void LockedFileFailed(ConversionFamily family) override;

  void QueueSingleFileJobs(ConversionFamily family, const std::string& kind);
  void QueueImagesIntoOne();
  bool QueueListJob(ConversionFamily family, const char* verb, const char* kind, const ListJobInputs& inputs);
  std::vector<RowRead> ReadRows(ConversionFamily family);
  void BuildMergeJob();
  // Worker side: the row of the operations list at `index`, read on the UI thread; nothing past
  // the last row and once the engine stops.
  std::optional<RowRead> ReadMergeRow(int index);

  MainPipeline m_state;
  EngineRows& m_rows;
  ConverterLink& m_link;
  const CIni& m_settings;
  ReplyDispatcher<CControl> m_replies{m_state, *this};
  WorkerThreads m_workers{m_state.running};
  // The receiver leaves only when the channel is released, after the other threads.
  std::atomic<bool> m_receiving{true};
  WorkerThreads m_receiver{m_receiving};
};
