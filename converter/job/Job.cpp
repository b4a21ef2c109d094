/*
 * Builds the four kinds of outcome and turns work steps into throttled percentages. Every report
 * first checks for cancellation, so a cancelled job stops at its next step even when no percentage
 * is sent.
 */
#include "converter/job/Job.h"

#include <utility>

JobOutcome Done(const std::string& output, const std::string& note) {
  return {kResultDone, output, note, {}};
}

JobOutcome DonePdfs(const std::string& output, std::vector<WrittenPdf> pdfs,
                    const std::string& note) {
  JobOutcome outcome = Done(output, note);
  outcome.pdfs = std::move(pdfs);
  return outcome;
}

JobOutcome Failed(const std::string& why) { return {kResultFailed, std::string(), why, {}}; }

JobOutcome NeedsPassword(const std::string& option, const std::string& why) {
  return {kResultNeedsPassword, option, why, {}};
}

Progress::Progress(std::function<void(int)> send, std::function<bool()> cancelled,
                   std::function<void()> stepped)
    : m_send(std::move(send)), m_cancelled(std::move(cancelled)), m_stepped(std::move(stepped)) {}

void Progress::Opened() { Report(5); }

void Progress::Step(long long done, long long total) {
  // Work maps onto 5 to 95: 3 done of 10 gives 5 + 27 = 32; a total of 0 reports nothing.
  if (total > 0) Report(5 + static_cast<int>(90 * done / total));
}

void Progress::CheckCancelled() const {
  if (m_cancelled && m_cancelled()) throw JobCancelled();
}

void Progress::Report(int percent) {
  CheckCancelled();
  if (m_stepped) m_stepped();
  // Sends only after a rise of 5 points, except that the first value of 95 or more always goes
  // out; after 30, a 33 is dropped and a 35 is sent.
  if (percent < m_sent + 5 && !(percent >= 95 && m_sent < 95)) return;
  m_sent = percent;
  if (m_send) m_send(percent);
}
