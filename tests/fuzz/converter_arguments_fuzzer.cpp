// Any command line of a converter instance: its arguments, the slot and mode they give, and for
// a job the conversion command with its page range, as an instance reads them at start-up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter/job/Command.h"
#include "converter/job/PageRange.h"
#include "converter/instance/StartupArgs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Startup startup = ParseStartup(ArgumentsOf(std::string(reinterpret_cast<const char*>(data), size)));
  if (startup.mode != Startup::kJob) return 0;
  (void)CommandVerb(startup.command);
  const std::optional<JobCommand> job = ParseJobCommand(startup.command);
  if (!job) return 0;
  (void)ReplyKeysFor(job->verb);
  for (int pages : {1, 7, 2147483647}) (void)ResolvePageRange(job->range, pages);
  return 0;
}
