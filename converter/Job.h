// What a job ends with and how it reports on the way. Every operation returns an outcome;
// nothing it does is left on disk unless the outcome is a success.
#pragma once

#include <functional>
#include <string>

#include "Replies.h"

struct JobOutcome {
  int code = kResultFailed;
  std::string third;  // the output path after success; the option to resend after -6
  std::string note;   // for the log: why it failed, or what it did
};

JobOutcome Done(const std::string& output, const std::string& note = std::string());
JobOutcome Failed(const std::string& why);
JobOutcome NeedsPassword(const std::string& option, const std::string& why);

// Thrown by Progress when the program has closed the channel: nobody waits for the result.
struct JobCancelled {};

// Turns steps of work into percentages for the program: opening the input is the first 5 %,
// the work itself runs up to 95 %, and the result says the rest. A percentage is sent only
// when it has grown by at least 5 points, so the mailbox is not flooded; `stepped` hears of
// every step.
class Progress {
 public:
  Progress(std::function<void(int percent)> send, std::function<bool()> cancelled,
           std::function<void()> stepped = nullptr);

  void Opened();
  void Step(long long done, long long total);
  // Throws JobCancelled once the program has gone.
  void CheckCancelled() const;

 private:
  void Report(int percent);

  std::function<void(int)> m_send;
  std::function<bool()> m_cancelled;
  std::function<void()> m_stepped;
  int m_sent = 0;
};
