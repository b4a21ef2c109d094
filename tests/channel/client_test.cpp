// The client half driven from the test process itself, against the test's own server: the
// cases that need no second process, such as states and timing inside one client.
#include "tests/channel/RawSlot.h"
#include "tests/channel/ServerHarness.h"
#include "channel/VarlinkClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using Seen = std::vector<std::pair<std::string, int>>;

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The client callback is a plain function, so what it sees goes to one process-wide record.
std::mutex g_lock;
std::condition_variable g_arrived;
Seen g_seen;

// Runs on the client's receive-loop thread; each message is appended under g_lock and every waiter
// is woken, so WaitSeen can check its count again.
void __cdecl Record(const char* text, int length) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_seen.emplace_back(text, length);
  g_arrived.notify_all();
}

// Returns a copy of everything seen so far, once count entries exist or the time is up. On a
// timeout it returns whatever is present, so callers compare the whole record. With count 0 the
// predicate already holds and it returns at once.
Seen WaitSeen(std::size_t count, DWORD milliseconds = 5000) {
  std::unique_lock<std::mutex> lock(g_lock);
  g_arrived.wait_for(lock, std::chrono::milliseconds(milliseconds),
                     [&] { return g_seen.size() >= count; });
  return g_seen;
}

// Runs a client receive loop on a thread of its own.
class LoopThread {
 public:
  // The thread starts inside the constructor. m_result is declared before m_thread, so it is
  // initialised before the lambda can write the loop's return value into it.
  explicit LoopThread(int(__stdcall* loop)()) : m_thread([this, loop] { m_result = loop(); }) {}
  ~LoopThread() {
    if (m_thread.joinable()) m_thread.join();
  }
  // Join may be called only once; after it the thread is no longer joinable, so the destructor
  // does not join a second time.
  int Join() {
    m_thread.join();
    return m_result;
  }

 private:
  // Stays -1 until the loop has returned.
  std::atomic<int> m_result{-1};
  std::thread m_thread;
};

class ChannelClient : public ::testing::Test {
 protected:
  // Empties the process-wide record, so one case cannot see another's messages. The table-driven
  // test below also calls it by hand between its cases.
  void SetUp() override {
    std::lock_guard<std::mutex> lock(g_lock);
    g_seen.clear();
  }
  // Leaves the client released, so the next test starts unconnected.
  void TearDown() override { Icp_ReleaseClient(); }

  // Initialises, connects and maps the slot's view at offset 0. A failing ASSERT here returns only
  // from Attach, not from the calling test.
  static void Attach(int slot) {
    Icp_InitClient(Record);
    Icp_ConnectClient(slot);
    ASSERT_TRUE(Icp_OffsetClient(0));
  }
};

// Every export must fail or return 0, and all of them together within 500 ms, which shows that
// none of them blocks.
void ExpectInert() {
  const auto start = Clock::now();
  EXPECT_EQ(Icp_MultRecvClient(), 0);
  EXPECT_EQ(Icp_RecvClient(), 0);
  EXPECT_FALSE(Icp_OffsetClient(0));
  EXPECT_FALSE(Icp_SendClient("x"));
  EXPECT_FALSE(Icp_ClearBuffClient());
  EXPECT_FALSE(Icp_CloseClient());
  EXPECT_LT(MillisecondsSince(start), 500);
}

TEST_F(ChannelClient, DoesNothingBeforeConnectingAndAfterRelease) {
  ServerHarness server(1);
  {
    SCOPED_TRACE("never connected");
    Icp_ReleaseClient();
    ExpectInert();
  }
  Attach(0);
  ASSERT_TRUE(Icp_SendClient("x"));
  Icp_ReleaseClient();
  {
    SCOPED_TRACE("released");
    ExpectInert();
  }
  // Connected but not initialised since the release: the loops have no running flag.
  Icp_ConnectClient(0);
  const auto start = Clock::now();
  EXPECT_EQ(Icp_MultRecvClient(), 1);
  EXPECT_EQ(Icp_RecvClient(), 0);
  EXPECT_LT(MillisecondsSince(start), 500);
}

TEST_F(ChannelClient, ReceiveLoopWaitsQuietlyUntilTheViewIsMapped) {
  ServerHarness server(1);
  // The server writes before any client exists, so the message waits in the slot.
  ASSERT_TRUE(Icp_SendServer(0, "early"));
  Icp_InitClient(Record);
  Icp_ConnectClient(0);
  LoopThread loop(Icp_MultRecvClient);

  // With the view not yet mapped, the loop must wait rather than spin: under 50 ms of CPU time in
  // one second.
  EXPECT_LT(CpuMillisecondsWhileSleeping(1000), 50);
  EXPECT_TRUE(WaitSeen(0).empty());

  // Mapping the view lets the waiting loop take the early message.
  ASSERT_TRUE(Icp_OffsetClient(0));
  EXPECT_EQ(WaitSeen(1), (Seen{{"early", 5}}));

  const auto start = Clock::now();
  Icp_ReleaseClient();
  // Releasing ends the loop, which returns 1.
  EXPECT_EQ(loop.Join(), 1);
  EXPECT_LT(MillisecondsSince(start), 3000);
}

TEST_F(ChannelClient, OnlyTheLoopWithCloseReportsTheServerClosing) {
  struct Case {
    const char* name;
    int(__stdcall* loop)();
    Seen expected;
    int result;
  };
  const Case cases[] = {
      {"Icp_MultRecvClient", Icp_MultRecvClient, {{"m", 1}, {"close", 0}}, 1},
      {"Icp_RecvClient", Icp_RecvClient, {{"m", 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ServerHarness server(1);
    Attach(0);
    LoopThread loop(c.loop);
    ASSERT_TRUE(Icp_SendServer(0, "m"));
    // Waits for "m", so the close is signalled only after it.
    WaitSeen(1);
    Icp_CloseAllServer();
    // Waits for one entry more than expected, so the 500 ms timeout shows that nothing further
    // arrived. For Icp_MultRecvClient it asks for 3 and must get exactly "m" and the zero-length
    // "close".
    EXPECT_EQ(WaitSeen(c.expected.size() + 1, 500), c.expected);
    Icp_ReleaseClient();
    EXPECT_EQ(loop.Join(), c.result);
  }
}

// After 300 ms the waiter has not returned, so Icp_CloseClient blocks; Icp_CloseAllServer releases
// it and it reports true.
TEST_F(ChannelClient, CloseClientBlocksUntilTheServerSignalsClose) {
  ServerHarness server(1);
  Attach(0);
  std::atomic<int> closed{-1};
  std::thread waiter([&] { closed = Icp_CloseClient() ? 1 : 0; });
  Sleep(300);
  EXPECT_EQ(closed, -1);
  Icp_CloseAllServer();
  waiter.join();
  EXPECT_EQ(closed, 1);
}

TEST_F(ChannelClient, ClearingNeverErasesAnUntakenMessage) {
  ServerHarness server(1);
  RawSlot raw(0);
  Attach(0);
  ASSERT_TRUE(Icp_SendClient("unread"));
  // The read event is still set because the server has not taken the message, so clearing is
  // refused and the text stays.
  EXPECT_FALSE(Icp_ClearBuffClient());
  EXPECT_TRUE(HalfHolds(raw.clientHalf(), "unread"));

  ResetEvent(raw.readEvent());  // as the server does once it has delivered the message
  EXPECT_TRUE(Icp_ClearBuffClient());
  EXPECT_TRUE(HalfHolds(raw.clientHalf(), ""));
}

TEST_F(ChannelClient, AHalfWithoutTerminatorIsCutToTheLongestText) {
  ServerHarness server(1);
  RawSlot raw(0);
  // Fills all 1024 bytes with no terminator; only the first 1023 are delivered.
  std::memset(raw.serverHalf(), 'q', 1024);
  SetEvent(raw.writeEvent());
  Attach(0);
  LoopThread loop(Icp_MultRecvClient);
  EXPECT_EQ(WaitSeen(1), (Seen{{std::string(1023, 'q'), 1023}}));
  Icp_ReleaseClient();
}

}  // namespace
