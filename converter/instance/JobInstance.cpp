// A job instance. The command is checked first; the work then runs on a thread of its own
// under a time limit that grows with the size of the input and counts from the work's last
// step (a page, say), and whatever happens the program gets one result: the outputs, -6 for a
// missing password, or -2.
#include <windows.h>

#include <atomic>
#include <memory>

#include "converter/instance/Bounded.h"
#include "converter/instance/Channel.h"
#include "converter/instance/CrashReply.h"
#include "converter/instance/Instances.h"
#include "converter/instance/Operations.h"
#include "converter/job/Log.h"
#include "converter/job/Outputs.h"

namespace {

// The slot exists when a job starts; a short wait covers a busy machine.
constexpr unsigned long kConnectPatienceMs = 10000;
constexpr unsigned long kProgressPatienceMs = 1000;
constexpr unsigned long kResultPatienceMs = 120000;
// Five minutes, and six seconds more for every megabyte read.
constexpr unsigned long kBaseTimeLimitMs = 300000;
constexpr unsigned long kTimeLimitMsPerMegabyte = 6000;
constexpr unsigned long kMaxTimeLimitMs = 4 * 3600 * 1000UL;

unsigned long TimeLimitFor(long long inputBytes) {
  const long long limit = kBaseTimeLimitMs + inputBytes / (1024 * 1024) * kTimeLimitMsPerMegabyte;
  return limit > static_cast<long long>(kMaxTimeLimitMs) ? kMaxTimeLimitMs
                                                         : static_cast<unsigned long>(limit);
}

struct WorkState {
  JobOutcome outcome;
  bool cancelled = false;
  std::atomic<unsigned long long> lastStep{0};
};

// Runs the job on its own thread; the state is shared, because a thread past its time keeps
// running until the process ends.
std::shared_ptr<WorkState> Work(const PreparedJob& prepared, const ReplyKeys& keys, bool& inTime) {
  auto state = std::make_shared<WorkState>();
  inTime = RunWithin(
      [state, prepared, keys] {
        const std::string input = prepared.command.input;
        Progress progress(
            [&](int percent) {
              SendText(ProgressReply(keys.progress, percent, input), kProgressPatienceMs);
            },
            ChannelClosed, [state] { state->lastStep = GetTickCount64(); });
        try {
          state->outcome = RunPreparedJob(prepared, progress);
        } catch (const JobCancelled&) {
          state->cancelled = true;
        } catch (const std::exception& e) {
          state->outcome = Failed(input + ": " + e.what());
        } catch (...) {
          state->outcome = Failed(input + ": an unknown error");
        }
      },
      TimeLimitFor(prepared.inputBytes), &state->lastStep);
  return state;
}

}  // namespace

int RunJobInstance(int slot, const std::string& command) {
  SetLogName("job " + std::to_string(slot));
  Log("command " + command);
  const ReplyKeys keys = ReplyKeysFor(CommandVerb(command));
  if (keys.result.empty()) {
    Log("not a command of the program; there is no reply for it");
    return 2;
  }
  if (!ConnectChannel(slot, kConnectPatienceMs)) {
    Log("the slot does not exist");
    return 1;
  }
  const auto parsed = ParseJobCommand(command);
  const std::string input = parsed ? parsed->input : std::string();
  SetCrashReply(ResultReply(keys.result, kResultFailed, input, std::string()));

  PreparedJob prepared;
  std::optional<JobOutcome> outcome =
      parsed ? PrepareJob(*parsed, prepared) : Failed("the command cannot be read");
  bool inTime = true;
  if (!outcome) {
    const auto state = Work(prepared, keys, inTime);
    if (!inTime) {
      outcome = Failed(input + ": the work did not end within its time limit");
    } else if (state->cancelled) {
      DiscardOutputs();
      Log("the program has closed the channel or ended; the job is abandoned");
      TerminateProcess(GetCurrentProcess(), 1);
    } else {
      outcome = state->outcome;
    }
  }

  if (outcome->code == kResultDone) {
    KeepOutputs();
  } else {
    DiscardOutputs();
  }
  Log("result " + std::to_string(outcome->code) + " " + outcome->third +
      (outcome->note.empty() ? "" : " (" + outcome->note + ")"));
  if (!SendText(ResultReply(keys.result, outcome->code, input, outcome->third), kResultPatienceMs))
    Log("the result could not be delivered");
  SetCrashReply(std::string());
  DisconnectChannel();
  // A worker past its time limit is still running: end without tearing anything down under it.
  if (!inTime) TerminateProcess(GetCurrentProcess(), 1);
  return 0;
}
