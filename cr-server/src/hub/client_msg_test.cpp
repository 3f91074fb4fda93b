/*
 * Checks the reading rules through a table of JSON texts and their expected descriptions. It then
 * drives handle_client_text against a FakeBridge wired to a Hub with two registered queues. The
 * bridge's on_change broadcasts through the hub, so a change shows up as a state message in both
 * queues, while replies to the sender appear only in the sender's queue. The tests pop the queues
 * themselves instead of running the io_context.
 */
#include "cr/server/client_msg.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "testing/fake_bridge.hpp"

namespace cr::server {
namespace {

// Renders a message as one comparable line: roles and actions as their enum position (stage 1,
// control 2; logo 0, black 1, clear 2, live 3), and "-" for an absent value.
std::string describe(const std::optional<ClientMsg>& m) {
  if (!m) return "unreadable";
  struct V {
    std::string operator()(const Hello& h) const {
      return "hello " + std::to_string(static_cast<int>(h.role)) + " " + h.token.value_or("-") + " " +
             h.app_version.value_or("-");
    }
    std::string operator()(const GoLive& g) const {
      return "go_live " + std::to_string(g.item_index) + " " +
             (g.slide_index ? std::to_string(*g.slide_index) : std::string("-"));
    }
    std::string operator()(const LiveNext&) const { return "live_next"; }
    std::string operator()(const LivePrev&) const { return "live_prev"; }
    std::string operator()(const OutputAction& o) const {
      return "output_action " + std::to_string(static_cast<int>(o.action));
    }
    std::string operator()(const Ping&) const { return "ping"; }
  };
  return std::visit(V{}, *m);
}

TEST(ClientMsg, ReadingRules) {
  // Notable cases: 2.0 and 2e0 are not integers, 9223372036854775808 is one past the largest
  // int64, a duplicate key keeps its last value, and array forms must have the exact element
  // count.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"t":"ping"})", "ping"},
      {R"({"t":"Ping"})", "unreadable"},
      {R"({})", "unreadable"},
      {R"(5)", "unreadable"},
      {R"({"t":5})", "unreadable"},
      {R"({"t":"live_next","extra":[1,2]})", "live_next"},
      {R"({"x":1,"t":"live_prev"})", "live_prev"},
      {R"({"t":"go_live","itemIndex":2})", "go_live 2 -"},
      {R"({"t":"go_live","itemIndex":2,"slideIndex":null})", "go_live 2 -"},
      {R"({"t":"go_live","itemIndex":-1,"slideIndex":-5})", "go_live -1 -5"},
      {R"({"t":"go_live","itemIndex":2.0})", "unreadable"},
      {R"({"t":"go_live","itemIndex":2e0})", "unreadable"},
      {R"({"t":"go_live","itemIndex":"2"})", "unreadable"},
      {R"({"t":"go_live","itemIndex":9223372036854775808})", "unreadable"},
      {R"({"t":"go_live","itemIndex":1,"slideIndex":true})", "unreadable"},
      {R"({"t":"go_live"})", "unreadable"},
      {R"({"t":"go_live","itemIndex":1,"itemIndex":3})", "go_live 3 -"},
      {R"({"t":"output_action","action":"black"})", "output_action 1"},
      {R"({"t":"output_action","action":"blank"})", "unreadable"},
      {R"({"t":"output_action","action":{"clear":null}})", "output_action 2"},
      {R"({"t":"output_action","action":{"logo":{}}})", "output_action 0"},
      {R"({"t":"output_action","action":{"logo":1}})", "unreadable"},
      {R"({"t":"output_action","action":{"logo":null,"clear":null}})", "unreadable"},
      {R"({"t":"hello","role":"stage"})", "hello 1 - -"},
      {R"({"t":"hello","role":"stage","token":"abc","appVersion":"1.2"})", "hello 1 abc 1.2"},
      {R"({"t":"hello","role":"boss"})", "unreadable"},
      {R"({"t":"hello"})", "unreadable"},
      {R"({"t":"hello","role":"remote","token":7})", "unreadable"},
      {R"(["live_next"])", "live_next"},
      {R"(["live_next",1])", "unreadable"},
      {R"(["go_live",4])", "go_live 4 -"},
      {R"(["go_live",4,1])", "go_live 4 1"},
      {R"(["go_live",4,null])", "go_live 4 -"},
      {R"(["go_live"])", "unreadable"},
      {R"(["go_live",4,1,0])", "unreadable"},
      {R"(["output_action","live"])", "output_action 3"},
      {R"(["hello","control",null,null])", "hello 2 - -"},
      {R"(["hello","control"])", "unreadable"},
      {R"([])", "unreadable"},
      {R"([1])", "unreadable"},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    // Duplicates are allowed as in handle_client_text, but no depth limit is given here.
    auto json = parse_json_strict(text, {.allow_duplicate_keys = true});
    ASSERT_TRUE(json);
    EXPECT_EQ(describe(read_client_msg(*json)), want);
  }
}

class HandleClientText : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mirrors the engine: each change the bridge reports is broadcast to every registered queue.
    bridge->on_change = [this](const db::LiveState& s) { hub.broadcast_state(s); };
    // The sender gets id 1 and the other client id 2.
    hub.register_client(hub.next_client_id(), sender);
    hub.register_client(hub.next_client_id(), other);
  }

  // Pops until the queue reports empty and returns the texts in order.
  static std::vector<std::string> drain(OutgoingQueue& q) {
    std::vector<std::string> out;
    while (auto m = q.pop()) out.push_back(**m);
    return out;
  }

  std::shared_ptr<testing::FakeBridge> bridge = std::make_shared<testing::FakeBridge>();
  boost::asio::io_context io;  // never run: the test pops the queues itself
  // No token checker is needed, because no test here calls accept_token.
  Hub hub{bridge, nullptr, io.get_executor()};
  // Neither queue has a wake or overflow callback; only drain consumes them.
  std::shared_ptr<OutgoingQueue> sender = std::make_shared<OutgoingQueue>(nullptr, nullptr);
  std::shared_ptr<OutgoingQueue> other = std::make_shared<OutgoingQueue>(nullptr, nullptr);
};

TEST_F(HandleClientText, MalformedTextAnswersTheSenderAlone) {
  // 128 nested arrays pass kMaxNesting. Like the bare word, the trailing text and the empty frame,
  // this text must yield one error to the sender and nothing to the other queue.
  std::string deep(128, '[');
  deep += std::string(128, ']');
  for (const std::string& text : std::vector<std::string>{"ping", "{\"t\":\"ping\"} x", "", deep}) {
    handle_client_text(hub, text, *sender, ClientRole::stage);
    EXPECT_EQ(drain(*sender), std::vector<std::string>{R"({"t":"error","message":"Malformed message"})"});
    EXPECT_TRUE(drain(*other).empty());
  }
  // At the limit the text is valid JSON but no message, so nothing is sent.
  std::string ok_deep(127, '[');
  ok_deep += std::string(127, ']');
  handle_client_text(hub, ok_deep, *sender, ClientRole::stage);
  EXPECT_TRUE(drain(*sender).empty()) << "127 levels are JSON, just no message";
}

TEST_F(HandleClientText, PingAnswersEveryRoleWithTheRevision) {
  // Each role must get a pong carrying 9, and the revision must stay 9.
  bridge->state.rev = 9;
  for (ClientRole role : {ClientRole::remote, ClientRole::stage, ClientRole::output_main, ClientRole::control}) {
    handle_client_text(hub, R"({"t":"ping"})", *sender, role);
    EXPECT_EQ(drain(*sender), std::vector<std::string>{R"({"t":"pong","rev":9})"});
  }
  EXPECT_TRUE(drain(*other).empty());
  EXPECT_EQ(bridge->state.rev, 9);
}

TEST_F(HandleClientText, OnlyControlDrivesTheLiveController) {
  // Each message is paired with the call name the FakeBridge must record; go_live without
  // slideIndex reaches the bridge with slide 0.
  const std::vector<std::pair<std::string, std::string>> drives = {
      {R"({"t":"go_live","itemIndex":2})", "go_live 2 0"},
      {R"({"t":"go_live","itemIndex":1,"slideIndex":3})", "go_live 1 3"},
      {R"({"t":"live_next"})", "live_next"},
      {R"({"t":"live_prev"})", "live_prev"},
      {R"({"t":"output_action","action":"black"})", "set_output_mode blank"},
      {R"({"t":"output_action","action":"live"})", "set_output_mode slide"},
      {R"({"t":"output_action","action":"logo"})", "set_output_mode logo"},
      {R"({"t":"output_action","action":"clear"})", "set_output_mode clear"},
  };
  for (const auto& [text, call] : drives) {
    SCOPED_TRACE(text);
    // For non-control roles there must be no bridge call and no reply.
    for (ClientRole role : {ClientRole::remote, ClientRole::stage, ClientRole::output_main}) {
      handle_client_text(hub, text, *sender, role);
      EXPECT_TRUE(bridge->take_calls().empty());
      EXPECT_TRUE(drain(*sender).empty());
    }
    // The broadcast state must carry the revision that follows this one.
    const auto rev = bridge->state.rev;
    handle_client_text(hub, text, *sender, ClientRole::control);
    EXPECT_EQ(bridge->take_calls(), std::vector<std::string>{call});
    // The change reaches every client, the sender included, as a state message.
    for (auto* q : {sender.get(), other.get()}) {
      auto got = drain(*q);
      ASSERT_EQ(got.size(), 1u);
      // Looks for the state message's opening up to the revision; for example, a captured rev of 3
      // expects {"t":"state","state":{"rev":4, in each queue.
      EXPECT_NE(got[0].find("{\"t\":\"state\",\"state\":{\"rev\":" + std::to_string(rev + 1) + ","),
                std::string::npos);
    }
  }
}

TEST_F(HandleClientText, FailedOperationsAndHelloAreSilent) {
  // The failing go_live must leave the revision at 0 and send nothing; a readable hello and an
  // unreadable one are both ignored without a reply.
  bridge->fail_next = true;
  handle_client_text(hub, R"({"t":"go_live","itemIndex":0})", *sender, ClientRole::control);
  handle_client_text(hub, R"({"t":"hello","role":"control"})", *sender, ClientRole::remote);
  handle_client_text(hub, R"({"t":"hello","role":"nobody"})", *sender, ClientRole::remote);
  EXPECT_TRUE(drain(*sender).empty());
  EXPECT_TRUE(drain(*other).empty());
  EXPECT_EQ(bridge->state.rev, 0);
}

}  // namespace
}  // namespace cr::server
