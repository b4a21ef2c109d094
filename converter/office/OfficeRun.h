// Running LibreOffice for one conversion, in a private folder that holds its user profile and
// its output, with a time limit; the folder goes with everything in it when the run is over.
#pragma once

#include <functional>
#include <memory>
#include <string>

class OfficeRun {
 public:
  // Makes the private folder under the system's temporary folder; `ok()` tells whether it could.
  OfficeRun();
  // Ends LibreOffice if it still runs (the job was cancelled) and removes the private folder.
  ~OfficeRun();
  OfficeRun(const OfficeRun&) = delete;
  OfficeRun& operator=(const OfficeRun&) = delete;

  bool ok() const { return !m_folder.empty(); }

  enum Outcome { kEnded, kTimedOut, kNotStarted };
  // Converts `input` with the program and waits for its end, at most `limitMs`. `waiting` is
  // called about every quarter of a second with the time waited so far; it may throw (a
  // cancelled job), and LibreOffice is then ended by the destructor.
  Outcome Convert(const std::string& program, const std::string& input, unsigned long limitMs,
                  const std::function<void(unsigned long elapsedMs)>& waiting);

  // The PDF the run left in its output folder; empty when there is none.
  std::string ProducedPdf() const;
  // The last line LibreOffice printed, where it could be read (a program of the machine under
  // Wine), for the log.
  std::string LastOutputLine() const;

 private:
  struct Process;
  std::string m_folder;  // with its final "\"
  std::unique_ptr<Process> m_process;
};
