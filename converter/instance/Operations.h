// What the converter does with a command: the operations it has, by verb and option, and the
// preparation that settles before any work whether a command can be done at all.
#pragma once

#include <optional>

#include "converter/job/Command.h"
#include "converter/job/Job.h"
#include "converter/job/JobList.h"

struct Operation {
  const char* verb;
  const char* option;
  // One of the two is set: a job on one input, or one on the files of a list file.
  JobOutcome (*single)(const JobCommand&, Progress&);
  JobOutcome (*multi)(const JobCommand&, const JobList&, Progress&);
};

struct PreparedJob {
  JobCommand command;
  const Operation* operation = nullptr;
  JobList list;              // read for a multi-file job
  long long inputBytes = 0;  // what the job reads, for its time limit
};

// Finds the operation and reads the list file of a multi-file job. Nothing when the job can
// go ahead; otherwise the outcome it ends with at once (-2 for what the converter cannot do,
// for a list file that does not match its digest, ...).
std::optional<JobOutcome> PrepareJob(const JobCommand& command, PreparedJob& prepared);

// Does the job; a success has had its outputs checked (OutputCheck.h).
JobOutcome RunPreparedJob(const PreparedJob& prepared, Progress& progress);
