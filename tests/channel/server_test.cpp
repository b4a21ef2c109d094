// The server half in the test process, checked against the slots' kernel objects by name.
#include "tests/channel/RawSlot.h"
#include "tests/channel/ServerHarness.h"
#include "channel/VarlinkClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The asked count is clamped to 0..60. For 100, slots 0 to 59 exist, RawSlot(59) opens and
// RawSlot(60) does not, and offset 60 throws. For 0 and -3 no slot exists, so RawSlot(-1) is
// expected not to open.
TEST(ChannelServer, CreatesAtMostSixtySlots) {
  struct Case {
    int asked;
    int made;
  };
  for (const Case& c : {Case{100, 60}, Case{60, 60}, Case{11, 11}, Case{1, 1}, Case{0, 0},
                        Case{-3, 0}}) {
    SCOPED_TRACE(c.asked);
    ServerHarness server(c.asked);
    EXPECT_EQ(server.created(), c.made);
    EXPECT_EQ(RawSlot(c.made - 1).opened(), c.made > 0);
    EXPECT_FALSE(RawSlot(c.made).opened());
    EXPECT_THROW(Icp_OffsetServer(c.made, 0), std::out_of_range);
  }
}

TEST(ChannelServer, ReceiveLoopWithoutSlotsReturnsAtOnce) {
  // With no slots there is nothing to wait on, and the loop returns within 500 ms.
  ServerHarness server(0);
  const auto start = Clock::now();
  Icp_MultRecvServer();
  EXPECT_LT(MillisecondsSince(start), 500);
}

TEST(ChannelServer, KernelObjectsAreNamedAfterTheSlotNumber) {
  ServerHarness server(11);
  for (int slot : {0, 3, 10}) EXPECT_TRUE(RawSlot(slot).opened()) << slot;
  // Besides the per-slot objects there is one event shared by all slots, opened here by that name.
  HANDLE close = OpenEventA(SYNCHRONIZE, FALSE, "IpcMemoryClose");
  EXPECT_NE(close, nullptr);
  if (close) CloseHandle(close);
}

TEST(ChannelServer, SlotNumbersBeyondTheTableRaiseOutOfRange) {
  ServerHarness server(11);
  const std::function<void(unsigned)> operations[] = {
      [](unsigned slot) { Icp_SendServer(slot, "x"); },
      [](unsigned slot) { Icp_ClearBuffServer(slot); },
      [](unsigned slot) { Icp_RecvServer(slot); },
      [](unsigned slot) { Icp_OffsetServer(slot, 0); },
  };
  // 11 is the first index past 11 slots, and 0xFFFFFFFF is the largest index. Each of the four
  // exports must throw for every one of them, and slot 10 must still work afterwards.
  for (unsigned slot : {11u, 12u, 0xFFFFFFFFu}) {
    for (const auto& operation : operations) EXPECT_THROW(operation(slot), std::out_of_range) << slot;
  }
  EXPECT_TRUE(Icp_SendServer(10, "still served"));
}

TEST(ChannelServer, RefusedTextsLeaveTheMailboxAsItWas) {
  ServerHarness server(1);
  RawSlot raw(0);
  ASSERT_TRUE(raw.opened());
  const std::string tooLong(1024, 'y');

  // A text that is too long and a null text are both refused without setting the write event or
  // writing to the server half.
  EXPECT_FALSE(Icp_SendServer(0, tooLong.c_str()));
  EXPECT_FALSE(Icp_SendServer(0, nullptr));
  EXPECT_FALSE(IsSet(raw.writeEvent()));
  EXPECT_TRUE(HalfHolds(raw.serverHalf(), ""));

  ASSERT_TRUE(Icp_SendServer(0, "first"));
  // While "first" is unread, a refused send leaves both the text and the set event untouched.
  EXPECT_FALSE(Icp_SendServer(0, tooLong.c_str()));
  EXPECT_FALSE(Icp_SendServer(0, "second"));
  EXPECT_TRUE(IsSet(raw.writeEvent()));
  EXPECT_TRUE(HalfHolds(raw.serverHalf(), "first"));
}

TEST(ChannelServer, ClearingNeverErasesAnUntakenMessage) {
  ServerHarness server(1);
  RawSlot raw(0);
  ASSERT_TRUE(Icp_SendServer(0, "unread"));
  // Clearing is refused while the write event is set, that is, while the client has not yet read
  // the message.
  EXPECT_FALSE(Icp_ClearBuffServer(0));
  EXPECT_TRUE(HalfHolds(raw.serverHalf(), "unread"));

  ResetEvent(raw.writeEvent());  // as the client does once it has read the message
  EXPECT_TRUE(Icp_ClearBuffServer(0));
  EXPECT_TRUE(HalfHolds(raw.serverHalf(), ""));
}

TEST(ChannelServer, RecvServerDeliversOneMessageAndFreesTheHalf) {
  ServerHarness server(2);
  RawSlot raw(1);
  std::strcpy(raw.clientHalf(), "once");
  SetEvent(raw.readEvent());
  // One receive delivers the client half through the callback, returns 0 and resets the read
  // event, so the half is free again.
  EXPECT_EQ(Icp_RecvServer(1), 0);
  EXPECT_EQ(server.Deliveries(), (std::vector<Delivery>{{1, "once", 4}}));
  EXPECT_FALSE(IsSet(raw.readEvent()));
}

TEST(ChannelServer, WithoutACallbackMessagesAreDroppedAndTheHalfFreed) {
  ServerHarness server(1);
  // Replaces the harness's callback with an empty one; receiving must still reset the read event
  // rather than throw.
  Icp_InitServer(IcpServerCallback());
  RawSlot raw(0);
  SetEvent(raw.readEvent());
  EXPECT_NO_THROW(Icp_RecvServer(0));
  EXPECT_FALSE(IsSet(raw.readEvent()));

  server.StartLoop();
  SetEvent(raw.readEvent());
  const auto start = Clock::now();
  while (IsSet(raw.readEvent()) && MillisecondsSince(start) < 5000) Sleep(10);
  EXPECT_FALSE(IsSet(raw.readEvent()));
}

TEST(ChannelServer, AHalfWithoutTerminatorIsCutToTheLongestText) {
  ServerHarness server(1);
  RawSlot raw(0);
  // 1024 bytes with no terminator; the server delivers only 1023 of them.
  std::memset(raw.clientHalf(), 'z', 1024);
  SetEvent(raw.readEvent());
  server.StartLoop();
  ASSERT_TRUE(server.WaitFor(1));
  EXPECT_EQ(server.Deliveries()[0], (Delivery{0, std::string(1023, 'z'), 1023}));
}

TEST(ChannelServer, ASlotWithoutEventsIsSkippedAndTheLoopStillWaits) {
  // Objects of another kind under the slot's event names make creating its events fail.
  HANDLE squatters[] = {CreateMutexA(nullptr, FALSE, "WEventOver1"),
                        CreateMutexA(nullptr, FALSE, "REventOver1")};
  {
    ServerHarness server(3);
    // Slot 1 has no events, so sending is refused and receiving returns 0 at once instead of
    // waiting.
    EXPECT_FALSE(Icp_SendServer(1, "x"));
    const auto start = Clock::now();
    EXPECT_EQ(Icp_RecvServer(1), 0);
    EXPECT_LT(MillisecondsSince(start), 500);

    server.StartLoop();
    // The loop must still wait rather than spin over the broken slot, while it goes on serving
    // slot 2.
    EXPECT_LT(CpuMillisecondsWhileSleeping(1000), 50);

    RawSlot raw(2);
    std::strcpy(raw.clientHalf(), "two");
    SetEvent(raw.readEvent());
    ASSERT_TRUE(server.WaitFor(1));
    EXPECT_EQ(server.Deliveries()[0], (Delivery{2, "two", 3}));
  }
  // The mutexes are closed only after the harness has gone.
  for (HANDLE squatter : squatters) CloseHandle(squatter);
}

TEST(ChannelServer, SecondCreateReplacesTheSlotsInsteadOfAddingToThem) {
  ServerHarness server(5);
  ASSERT_TRUE(Icp_SendServer(0, "old"));
  server.StartLoop();
  {
    // The loop must be serving the first set before it is replaced; a loop that starts after the
    // replacement rightly serves the new set (and a busy machine can delay the thread that long).
    RawSlot client(1);
    std::strcpy(client.clientHalf(), "first set");
    SetEvent(client.readEvent());
    ASSERT_TRUE(server.WaitFor(1));
  }
  // The second create returns its own count, 3, and slot 3 now lies out of range.
  EXPECT_EQ(Icp_CreateServer(3), 3);
  const auto start = Clock::now();
  server.JoinLoop();  // a loop over the replaced slots must not go on serving them
  // The loop over the replaced set must end within a second, not keep serving it.
  EXPECT_LT(MillisecondsSince(start), 1000);
  EXPECT_THROW(Icp_SendServer(3, "x"), std::out_of_range);
  // The first set was closed, not kept open beside the second: its slot 4 is gone and slot 0
  // was made afresh, without the message left in it.
  EXPECT_FALSE(RawSlot(4).opened());
  RawSlot raw(0);
  ASSERT_TRUE(raw.opened());
  EXPECT_FALSE(IsSet(raw.writeEvent()));
  EXPECT_TRUE(HalfHolds(raw.serverHalf(), ""));
}

TEST(ChannelServer, ANewServerStartsWithEmptyMailboxes) {
  // Keeps slot 0's objects open past the old server's release, so the new server opens the same
  // objects. It must empty both halves and reset both events left by the old one.
  std::unique_ptr<RawSlot> lingering;  // a client of the old server that keeps the slot open
  {
    ServerHarness old(1);
    lingering = std::make_unique<RawSlot>(0);
    ASSERT_TRUE(lingering->opened());
    ASSERT_TRUE(Icp_SendServer(0, "stale order"));
    std::strcpy(lingering->clientHalf(), "stale answer");
    SetEvent(lingering->readEvent());
  }
  ServerHarness server(1);
  EXPECT_FALSE(IsSet(lingering->writeEvent()));
  EXPECT_FALSE(IsSet(lingering->readEvent()));
  EXPECT_TRUE(HalfHolds(lingering->clientHalf(), ""));
  EXPECT_TRUE(HalfHolds(lingering->serverHalf(), ""));
  EXPECT_TRUE(Icp_SendServer(0, "fresh"));
}

TEST(ChannelServer, AfterReleaseOnlyANewInitStartsTheLoopAgain) {
  { ServerHarness first(2); }
  // After release the table is empty, so even slot 0 throws. Closing with no slots still reports
  // true.
  EXPECT_THROW(Icp_SendServer(0, "x"), std::out_of_range);
  EXPECT_TRUE(Icp_CloseAllServer());

  ASSERT_EQ(Icp_CreateServer(2), 2);  // slots, but no Init since the release
  const auto start = Clock::now();
  // The slots exist but no Init has run since the release, so the loop returns within 500 ms
  // instead of serving.
  Icp_MultRecvServer();
  EXPECT_LT(MillisecondsSince(start), 500);

  ServerHarness second(2);
  second.StartLoop();
  RawSlot raw(1);
  std::strcpy(raw.clientHalf(), "again");
  SetEvent(raw.readEvent());
  ASSERT_TRUE(second.WaitFor(1));
  EXPECT_EQ(second.Deliveries()[0], (Delivery{1, "again", 5}));
}

// Both error exports return the calling thread's last error, whichever one is asked.
TEST(ChannelServer, BothErrorExportsReportTheThreadsLastError) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Icp_GetErrorServer(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(Icp_GetErrorClient(), static_cast<unsigned long>(ERROR_ACCESS_DENIED));
}

}  // namespace
