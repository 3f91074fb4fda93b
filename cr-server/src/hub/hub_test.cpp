#include "cr/server/hub.hpp"

#include <gtest/gtest.h>

#include "cr/server/live_json.hpp"
#include "testing/fake_bridge.hpp"

namespace cr::server {
namespace {

TEST(Hub, IdsStartAtOneAndAreNeverReused) {
  Hub hub(std::make_shared<testing::FakeBridge>(), nullptr);
  auto queue = std::make_shared<OutgoingQueue>(nullptr, nullptr);
  const auto first = hub.next_client_id();
  hub.register_client(first, queue);
  hub.unregister_client(first);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(hub.next_client_id(), 2u);
  EXPECT_EQ(hub.next_client_id(), 3u);
  EXPECT_EQ(hub.client_count(), 0u);
}

TEST(Hub, BroadcastSharesOneTextAndSkipsClosedQueues) {
  Hub hub(std::make_shared<testing::FakeBridge>(), nullptr);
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

}  // namespace
}  // namespace cr::server
