// The last step of every job that reports success: its outputs are read back. The output the
// program is told of must be there (a file that is not empty, or a folder), every file the job
// made must hold something, and every PDF it names must open again, with the password it keeps,
// and have the pages the job meant to write. An output that fails any of this turns the success
// into a failure that says why.
#pragma once

#include "converter/job/Job.h"

JobOutcome CheckOutcome(JobOutcome outcome);
