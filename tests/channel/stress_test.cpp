// Ten converter stand-ins at full speed against one server.
#include "tests/channel/ClientProcess.h"
#include "tests/channel/ServerHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>

namespace {

// Clients use slots 1 to 10; slot 0 is made but unused, so the per-slot arrays below have kClients
// + 1 entries and are indexed by slot number.
constexpr int kClients = 10;
constexpr int kMessages = 1000;

// Checks what each slot receives and queues the same text back as the answer.
struct Exchange {
  std::mutex lock;
  // The last number accepted on each slot; starting at 0 means the first accepted is 1.
  int lastNumber[kClients + 1] = {};
  int outOfOrder = 0;
  // Answers waiting per slot, sent in the order received.
  std::deque<std::string> answers[kClients + 1];
};

// Sends each slot's queued answers, retrying a slot whose client has not yet read the previous
// one, without holding up the other slots.
void AnswerUntil(const std::shared_ptr<Exchange>& exchange, const std::atomic<bool>& stop) {
  // The lock is dropped before Icp_SendServer, so the receiving callback is not held up during a
  // send. An answer is popped only after a successful send, so a refused one is retried on the
  // next pass. A pass that sent nothing yields the processor.
  while (!stop) {
    bool sent = false;
    for (int slot = 1; slot <= kClients; ++slot) {
      std::string answer;
      {
        std::lock_guard<std::mutex> lock(exchange->lock);
        if (exchange->answers[slot].empty()) continue;
        answer = exchange->answers[slot].front();
      }
      if (!Icp_SendServer(slot, answer.c_str())) continue;
      std::lock_guard<std::mutex> lock(exchange->lock);
      exchange->answers[slot].pop_front();
      sent = true;
    }
    if (!sent) SwitchToThread();
  }
}

TEST(ChannelStress, TenClientsExchangeAThousandNumberedMessagesEach) {
  const auto exchange = std::make_shared<Exchange>();
  Icp_InitServer([exchange](int slot, const char* text, int) {
    std::lock_guard<std::mutex> lock(exchange->lock);
    // A text is accepted only as the next number on a slot in 1..10; after 41 on slot 3, only 42
    // is accepted. Anything else is counted and gets no answer.
    if (slot < 1 || slot > kClients || std::atoi(text) != exchange->lastNumber[slot] + 1) {
      ++exchange->outOfOrder;
      return;
    }
    exchange->lastNumber[slot] += 1;
    exchange->answers[slot].push_back(text);
  });
  ASSERT_EQ(Icp_CreateServer(kClients + 1), kClients + 1);
  // Runs the receive loop until the release further down.
  std::thread receiver([] { Icp_MultRecvServer(); });
  std::atomic<bool> stop{false};
  std::thread answerer([&] { AnswerUntil(exchange, stop); });

  std::vector<std::unique_ptr<ClientProcess>> clients;
  for (int slot = 1; slot <= kClients; ++slot) {
    clients.push_back(std::make_unique<ClientProcess>(slot, "stress",
                                                      std::vector<std::string>{std::to_string(kMessages)}));
  }
  for (int slot = 1; slot <= kClients; ++slot) {
    ClientProcess& client = *clients[slot - 1];
    // Allows each client up to 180 seconds for its 1000 exchanges.
    EXPECT_EQ(client.Wait(180000), 0) << "slot " << slot;
    const auto log = client.Log();
    EXPECT_FALSE(log.empty()) << "slot " << slot;
    if (!log.empty()) {
      EXPECT_EQ(log.back(), "replies 1000 errors 0 unsent 0") << "slot " << slot;
    }
  }

  // The answerer stops before the release, so it never sends to a table that the release has
  // emptied, where slot indices would throw.
  stop = true;
  answerer.join();
  Icp_ReleaseServer();
  receiver.join();
  std::lock_guard<std::mutex> lock(exchange->lock);
  EXPECT_EQ(exchange->outOfOrder, 0);
  for (int slot = 1; slot <= kClients; ++slot) {
    // Every slot must have seen all 1000 numbers in order.
    EXPECT_EQ(exchange->lastNumber[slot], kMessages) << "slot " << slot;
  }
}

}  // namespace
