// The job stage, the ground the others stand on: what every stage is handed (the command, its
// page range, a multi-file job's list) and hands back (the outcome, progress, the reply texts),
// the output files a job creates and their names, and the process's files by ANSI path, log,
// settings and scratch files. It uses the platform helpers and the digest library, and no
// other stage.
//
// What a job ends with and how it reports on the way. Every operation returns an outcome;
// nothing it does is left on disk unless the outcome is a success.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "converter/job/Replies.h"

// A PDF a job wrote, and what reading it back must show.
struct WrittenPdf {
  std::string path;
  int pages = 0;         // the pages the job meant to write
  std::string password;  // what opens it, when it keeps its input's protection
};

struct JobOutcome {
  int code = kResultFailed;
  std::string third;  // the output path after success; the option to resend after -6
  std::string note;   // for the log: why it failed, or what it did
  std::vector<WrittenPdf> pdfs;  // after success: the PDFs to read back before it counts
};

JobOutcome Done(const std::string& output, const std::string& note = std::string());
// A success whose PDFs are read back before it is reported.
JobOutcome DonePdfs(const std::string& output, std::vector<WrittenPdf> pdfs,
                    const std::string& note);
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
