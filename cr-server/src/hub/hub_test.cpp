/*
 * Tests the hub against a fake bridge and an io_context that runs only when a test polls it, so
 * wake callbacks fire only when the test chooses. Ids come from next_client_id. Queues are built
 * directly with null or counting callbacks, and calling pop on a queue stands in for a connection
 * draining it.
 */
#include "cr/server/hub.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "cr/server/live_json.hpp"
#include "testing/fake_bridge.hpp"

namespace cr::server {
namespace {

// Builds a state that differs only in its revision, so two broadcasts produce distinguishable
// JSON.
db::LiveState state_at(std::int64_t rev) {
  db::LiveState s;
  s.rev = rev;
  return s;
}

TEST(Hub, IdsStartAtOneAndAreNeverReused) {
  boost::asio::io_context io;
  Hub hub(std::make_shared<testing::FakeBridge>(), nullptr, io.get_executor());
  auto queue = std::make_shared<OutgoingQueue>(nullptr, nullptr);
  const auto first = hub.next_client_id();
  hub.register_client(first, queue);
  hub.unregister_client(first);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(hub.next_client_id(), 2u);
  EXPECT_EQ(hub.next_client_id(), 3u);
  EXPECT_EQ(hub.client_count(), 0u);
}

// Registering the closed queue between the other two checks that its refusal does not stop the
// loop from reaching the queue after it. Comparing the get() pointers proves that both clients
// hold one shared string.
TEST(Hub, BroadcastSharesOneTextAndSkipsClosedQueues) {
  boost::asio::io_context io;
  Hub hub(std::make_shared<testing::FakeBridge>(), nullptr, io.get_executor());
  auto a = std::make_shared<OutgoingQueue>(nullptr, nullptr);
  auto b = std::make_shared<OutgoingQueue>(nullptr, nullptr);
  auto closed = std::make_shared<OutgoingQueue>(nullptr, nullptr);
  closed->close();
  hub.register_client(hub.next_client_id(), a);
  hub.register_client(hub.next_client_id(), closed);
  hub.register_client(hub.next_client_id(), b);
  db::LiveState s;
  s.rev = 3;
  hub.broadcast_state(s);
  auto ma = a->pop(), mb = b->pop();
  ASSERT_TRUE(ma && mb);
  EXPECT_EQ(ma->get(), mb->get()) << "serialised once, the same text queued to each";
  EXPECT_EQ(**ma, state_message_json(s));
}

TEST(Hub, BroadcastWakesIdleConnectionsAfterwardsWithOneTask) {
  boost::asio::io_context io;
  Hub hub(std::make_shared<testing::FakeBridge>(), nullptr, io.get_executor());
  std::vector<int> wakes(3, 0);
  std::vector<std::shared_ptr<OutgoingQueue>> queues;
  for (int& count : wakes) {
    queues.push_back(std::make_shared<OutgoingQueue>([&count] { ++count; }, nullptr));
    hub.register_client(hub.next_client_id(), queues.back());
  }
  // The first two have written everything and wait; the third is still writing.
  queues[0]->pop();
  // Popping an empty queue marks its consumer as waiting, so the next push reports idle. The third
  // queue was never popped and is never woken.
  queues[1]->pop();
  hub.broadcast_state(state_at(1));
  hub.broadcast_state(state_at(2));
  EXPECT_EQ(wakes, (std::vector<int>{0, 0, 0})) << "nothing is woken inside the engine lock";
  // Both broadcasts together post exactly one task. Only the first push to each waiting queue
  // returns idle, so each of the first two queues is woken once.
  EXPECT_EQ(io.poll(), 1u);
  EXPECT_EQ(wakes, (std::vector<int>{1, 1, 0}));
  for (auto& queue : queues) {
    auto first = queue->pop(), second = queue->pop();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(**first, state_message_json(state_at(1)));
    EXPECT_EQ(**second, state_message_json(state_at(2)));
  }
}

}  // namespace
}  // namespace cr::server
