// The page-count service. Queries are taken from the mailbox as soon as they arrive, so the
// program's send queue never waits behind a slow count; each file is then counted on a thread
// of its own with a time limit, and a file that takes too long counts 0.
#include <atomic>
#include <memory>

#include "converter/instance/Bounded.h"
#include "converter/instance/Channel.h"
#include "converter/instance/CrashReply.h"
#include "converter/instance/Instances.h"
#include "converter/instance/PageCount.h"
#include "converter/job/Log.h"
#include "converter/job/Replies.h"

namespace {

// The program starts the service a moment before it makes the slots, and does other work in
// between; a service that finds no slot after this long is not wanted.
constexpr unsigned long kConnectPatienceMs = 120000;
constexpr unsigned long kCountTimeLimitMs = 60000;
constexpr unsigned long kReplyPatienceMs = 60000;
constexpr unsigned long kPollMs = 500;

int CountWithinLimit(const PageQuery& query) {
  auto count = std::make_shared<std::atomic<int>>(kPageCountUnknown);
  SetCrashReply(PageCountReply(query.verb, kPageCountUnknown, query.path));
  const bool inTime = RunWithin([count, query] { *count = CountPages(query); }, kCountTimeLimitMs);
  SetCrashReply(std::string());
  if (!inTime) {
    Log("gave up counting the pages of " + query.path);
    return kPageCountUnknown;
  }
  return *count;
}

}  // namespace

int RunPageService(int slot, const std::string& commandLine) {
  SetLogName("page");
  if (!ConnectChannel(slot, kConnectPatienceMs)) {
    Log("the slot did not appear");
    return 1;
  }
  SetCrashSuccessor(commandLine);
  Log("serving page counts");
  while (!ChannelClosed()) {
    const auto text = NextText(kPollMs);
    if (!text) continue;
    const auto query = ParsePageQuery(*text);
    if (!query) {
      Log("not a page-count query: " + *text);
      continue;
    }
    const int count = CountWithinLimit(*query);
    if (!SendText(PageCountReply(query->verb, count, query->path), kReplyPatienceMs))
      Log("the count of " + query->path + " could not be delivered");
  }
  Log("the program has closed the channel");
  SetCrashSuccessor(std::string());
  DisconnectChannel();
  return 0;
}
