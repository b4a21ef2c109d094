/*
 * Drives LauncherPass one call at a time against a recording outlet to fix how the send queue
 * drains. Each pass looks only at the front command. A page query, with a leading "0", goes to the
 * page service. A job, with a leading "1", starts on the front free slot and uses it up. A front
 * that cannot go yet makes the pass report Waiting and leaves the whole queue untouched. A front
 * that could never go is dropped so the commands behind it can move.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pipeline/Launcher.h"

namespace {

// Records what the launcher hands over; pageServiceReady lets a test refuse page-service
// deliveries without affecting job starts.
struct FakeOutlet : ConverterOutlet {
  bool pageServiceReady = true;
  std::vector<std::string> delivered;
  std::vector<std::pair<int, std::string>> started;

  bool SendToPageService(const std::string& command) override {
    if (!pageServiceReady) return false;
    delivered.push_back(command);
    return true;
  }
  void StartJob(int slot, const std::string& command) override { started.emplace_back(slot, command); }
};

const std::string kQuery = "0<ppdfto|0|9|C:\\a.pdf>";
const std::string kJobA = "1<pdfto|0|10|C:\\a.pdf*|0-0||Word(.docx)>";
const std::string kJobB = "1<pdfto|1|10|C:\\b.pdf*|0-0||Word(.docx)>";

class LauncherTest : public ::testing::Test {
 protected:
  // Each call is exactly one pass over the fixture's queues, so a test steps the launcher once per
  // call.
  LaunchStep Pass() { return LauncherPass(sendQueue, freeSlots, outlet); }

  LockedQueue<std::string> sendQueue;
  LockedQueue<int> freeSlots;
  FakeOutlet outlet;
};

TEST_F(LauncherTest, OneCommandPerPassInQueueOrderOnTheFrontFreeSlot) {
  for (const std::string& command : {kJobA, kQuery, kJobB}) sendQueue.Push(command);
  // Slots are taken front first: 3 goes to kJobA and 1 to kJobB, and neither is given back.
  freeSlots.Push(3);
  freeSlots.Push(1);
  EXPECT_EQ(Pass(), LaunchStep::Started);
  EXPECT_EQ(Pass(), LaunchStep::Delivered);
  EXPECT_EQ(Pass(), LaunchStep::Started);
  EXPECT_EQ(Pass(), LaunchStep::Nothing);
  EXPECT_EQ(outlet.delivered, std::vector<std::string>{kQuery});
  EXPECT_EQ(outlet.started, (std::vector<std::pair<int, std::string>>{{3, kJobA}, {1, kJobB}}));
}

TEST_F(LauncherTest, AFrontThatCannotGoYetHoldsBackEverythingBehindIt) {
  sendQueue.Push(kQuery);
  sendQueue.Push(kJobA);
  freeSlots.Push(1);
  outlet.pageServiceReady = false;
  // The refused query stays at the front, so kJobA never starts even though slot 1 is free, and a
  // second pass changes nothing.
  EXPECT_EQ(Pass(), LaunchStep::Waiting);
  EXPECT_EQ(Pass(), LaunchStep::Waiting);
  EXPECT_TRUE(outlet.started.empty());
  outlet.pageServiceReady = true;
  EXPECT_EQ(Pass(), LaunchStep::Delivered);

  int slot;
  ASSERT_TRUE(freeSlots.TakeFront(slot));  // every job slot busy
  sendQueue.Push(kQuery);
  // kJobA now heads the queue with no free slot, so the query pushed behind it is not delivered
  // either, and delivered stays at one.
  EXPECT_EQ(Pass(), LaunchStep::Waiting);
  EXPECT_EQ(outlet.delivered.size(), 1u);
  freeSlots.Push(7);
  EXPECT_EQ(Pass(), LaunchStep::Started);
  EXPECT_EQ(outlet.started.back().first, 7);
  EXPECT_EQ(Pass(), LaunchStep::Delivered);
}

TEST_F(LauncherTest, CommandsThatCouldNeverGoAreDroppedInsteadOfBlockingTheQueue) {
  // Over 1100 bytes, longer than a mailbox holds, so the page service could never accept it.
  const std::string longQuery = "0<ppdfto|0|1100|C:\\" + std::string(1100, 'x') + ">";
  sendQueue.Push(longQuery);
  // A bare "1" has no body to start, so it is dropped as well.
  sendQueue.Push("1");
  sendQueue.Push(kQuery);
  EXPECT_EQ(Pass(), LaunchStep::Dropped);
  EXPECT_EQ(Pass(), LaunchStep::Dropped);
  EXPECT_EQ(Pass(), LaunchStep::Delivered);
  EXPECT_EQ(outlet.delivered, std::vector<std::string>{kQuery});
}

}  // namespace
