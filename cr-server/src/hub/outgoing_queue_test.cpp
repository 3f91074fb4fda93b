/*
 * Unit tests of OutgoingQueue on its own: when wake fires, the two limits and the single overflow,
 * ordering under concurrent producers, and refusal after close.
 */
#include "cr/server/outgoing_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace cr::server {
namespace {

SharedText text(std::string s) { return std::make_shared<const std::string>(std::move(s)); }

TEST(OutgoingQueue, WakesOnlyAConsumerThatRanDry) {
  int wakes = 0;
  OutgoingQueue q([&] { ++wakes; }, nullptr);
  EXPECT_EQ(q.push(text("a")), OutgoingQueue::Push::queued);
  EXPECT_EQ(wakes, 0);  // the consumer has not asked yet
  EXPECT_EQ(**q.pop(), "a");
  EXPECT_FALSE(q.pop());
  q.push(text("b"));
  q.push(text("c"));
  // Only the push after the empty pop wakes; the push of "c" finds the waiting flag already
  // cleared.
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(**q.pop(), "b");
  EXPECT_EQ(**q.pop(), "c");
  EXPECT_FALSE(q.pop());
  q.push(text("d"));
  EXPECT_EQ(wakes, 2);
}

TEST(OutgoingQueue, BacklogPastEitherLimitClosesOnce) {
  struct Case {
    QueueLimits limits;
    std::vector<std::size_t> sizes;  // pushed in order
    std::size_t queued_before_overflow;
  };
  // Limits are {messages, bytes}. With {3, 1000} the fourth one-byte push overflows on count, and
  // with {100, 10} a 10-byte message fits exactly while an 11-byte one is refused outright.
  const std::vector<Case> cases = {
      {{3, 1000}, {1, 1, 1, 1}, 3},
      {{100, 10}, {4, 4, 4}, 2},
      {{100, 10}, {10}, 1},
      {{100, 10}, {11}, 0},
  };
  for (const Case& c : cases) {
    int overflows = 0;
    OutgoingQueue q(nullptr, [&] { ++overflows; }, c.limits);
    std::size_t queued = 0;
    bool overflowed = false;
    for (std::size_t n : c.sizes) {
      const auto r = q.push(text(std::string(n, 'x')));
      if (r == OutgoingQueue::Push::queued) ++queued;
      if (r == OutgoingQueue::Push::overflow) overflowed = true;
    }
    EXPECT_EQ(queued, c.queued_before_overflow);
    // push turns idle into queued, so every accepted push counts here, and an overflow happened
    // exactly when some push was refused.
    EXPECT_EQ(overflowed, queued < c.sizes.size());
    EXPECT_EQ(overflows, overflowed ? 1 : 0);
    if (overflowed) {
      EXPECT_TRUE(q.closed());
      EXPECT_FALSE(q.pop()) << "the backlog is dropped";
      EXPECT_EQ(q.push(text("late")), OutgoingQueue::Push::closed);
      EXPECT_EQ(overflows, 1);
    }
  }
}

TEST(OutgoingQueue, DrainingKeepsTheBacklogUnderTheLimit) {
  // At most two messages are allowed, yet all ten pushes pass because each is popped before the
  // next.
  OutgoingQueue q(nullptr, nullptr, {2, 1000});
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(q.push(text("m")), OutgoingQueue::Push::queued);
    ASSERT_TRUE(q.pop());
  }
}

TEST(OutgoingQueue, ConcurrentProducersLoseNothingAndKeepTheirOrder) {
  std::atomic<int> wakes = 0;
  OutgoingQueue q([&] { ++wakes; }, nullptr, {100000, 1u << 30});
  constexpr int kPerThread = 2000;
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t)
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) q.push(text(std::to_string(t) + ":" + std::to_string(i)));
    });
  std::vector<int> next(4, 0);
  int got = 0;
  while (got < 4 * kPerThread) {
    auto m = q.pop();
    if (!m) {
      std::this_thread::yield();
      continue;
    }
    // Each text reads thread, colon, index. Indexes from one thread must arrive in order, even
    // though the threads interleave.
    const int t = (*m)->at(0) - '0';
    EXPECT_EQ(std::stoi((*m)->substr(2)), next[t]++);
    ++got;
  }
  for (auto& p : producers) p.join();
  // Once every producer has joined and all 8000 texts were popped, nothing is left.
  EXPECT_FALSE(q.pop());
}

TEST(OutgoingQueue, ClosedQueueRefusesAndDrops) {
  OutgoingQueue q(nullptr, nullptr);
  q.push(text("a"));
  q.close();
  // Closing dropped "a", which was already queued.
  EXPECT_FALSE(q.pop());
  EXPECT_EQ(q.push(text("b")), OutgoingQueue::Push::closed);
}

}  // namespace
}  // namespace cr::server
