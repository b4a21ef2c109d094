// The benchmarks' way of timing one job of the converter: from starting its instance to its
// result reply.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "pipeline/Protocol.h"
#include "tests/converter/ConverterHarness.h"
#include "tests/support/BenchTiming.h"

inline double Seconds() { return NowMs() / 1000; }

// The time the job took and its output, or -1 when it failed. Each run takes the next of the
// program's slots.
inline double TimedJob(ProgramSide& program, const std::string& command, int run,
                       std::string& output) {
  const int slot = run % 10 + 1;
  const std::string key = "ok" + command.substr(2, command.find('|') - 2);
  const size_t earlier = program.Replies().size();
  const double start = Seconds();
  ConverterProcess converter(FormatJobArguments(slot, command));
  std::optional<Reply> reply;
  while (!reply && Seconds() - start < 600) {
    const std::vector<Reply> replies = program.Replies();
    for (size_t i = earlier; i < replies.size() && !reply; ++i)
      if (replies[i].slot == slot && replies[i].key == key) reply = replies[i];
    if (!reply) Sleep(1);
  }
  const double took = Seconds() - start;
  converter.Wait();
  if (!reply || reply->code() != 0) return -1;
  output = reply->field(3);
  return took;
}
