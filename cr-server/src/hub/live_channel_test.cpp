/*
 * Drives the live channel end to end, with real websocket clients against the fixture's server and
 * a fake bridge that bumps the revision on each change and records the calls made on it. The tests
 * cover the first whole-state message and the broadcast of each change, and which roles may drive
 * the engine. They also cover per-connection error answers, leaving the hub on close, ordering
 * under a burst, and cutting off a client whose backlog overflows.
 */
#include <gtest/gtest.h>

#include <thread>

#include "cr/common/json.hpp"
#include "cr/server/live_json.hpp"
#include "testing/server_fixture.hpp"

namespace cr::server {
namespace {

using testing::WsClient;

// Polls every 5 ms until pred holds, and returns false once the fixture deadline passes, so a
// condition that never comes true fails the test instead of hanging it.
bool wait_until(const std::function<bool()>& pred) {
  const auto give_up = std::chrono::steady_clock::now() + testing::kDeadline;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A missing text (a closed connection) and text that fails strict parsing both become a null Json,
// which answers_until_pong treats as closed.
Json parse(const std::optional<std::string>& text) {
  if (!text) return Json();
  auto j = parse_json_strict(*text);
  return j ? *j : Json();
}

// Gives -100 for any message that is not a state message; no real revision equals that, so a
// comparison against an expected revision fails instead of reading a missing field.
std::int64_t state_rev(const Json& msg) {
  if (msg.value("t", "") != "state") return -100;
  return msg["state"]["rev"].get<std::int64_t>();
}

class LiveChannel : public testing::ServerTest {
 protected:
  // The next message, after making sure the server has handled everything
  // the client sent before: a ping's pong comes after any earlier answer.
  std::vector<Json> answers_until_pong(WsClient& c) {
    c.send(R"({"t":"ping"})");
    std::vector<Json> out;
    while (true) {
      Json m = parse(c.read());
      if (m.is_null()) {
        ADD_FAILURE() << "closed";
        return out;
      }
      if (m["t"] == "pong") return out;
      out.push_back(m);
    }
  }
};

// The change before connecting makes the snapshot revision 1. The next change is therefore
// revision 2 for every role, including the stage and output clients.
TEST_F(LiveChannel, FirstMessageIsTheWholeStateThenEveryChange) {
  bridge->change([](db::LiveState& s) { s.schedule_id = "sched-1"; });
  WsClient a(port()), b(port(), "/ws?role=stage"), c(port(), "/ws?role=output_main");
  for (WsClient* client : {&a, &b, &c}) {
    const std::optional<std::string> first = client->read();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, server::state_message_json(bridge->snapshot()));
  }
  ASSERT_TRUE(wait_until([&] { return handle.hub->client_count() == 3; }));
  bridge->change([](db::LiveState& s) { s.output_mode = db::OutputMode::Logo; });
  for (WsClient* client : {&a, &b, &c}) {
    Json m = parse(client->read());
    EXPECT_EQ(state_rev(m), 2);
    EXPECT_EQ(m["state"]["outputMode"], "logo");
  }
}

TEST_F(LiveChannel, ControlFromLoopbackDrivesAndEveryoneSeesIt) {
  WsClient control(port(), "/ws?role=control"), watcher(port());
  control.read();
  watcher.read();
  // Discards the calls recorded so far, so the final comparison sees only the two this test
  // drives.
  bridge->take_calls();
  control.send(R"({"t":"go_live","itemIndex":2})");
  EXPECT_EQ(state_rev(parse(control.read())), 1);
  EXPECT_EQ(state_rev(parse(watcher.read())), 1);
  // An array-shaped message is accepted too. The recorded call shows the action black reaching the
  // bridge as set_output_mode blank.
  control.send(R"(["output_action","black"])");
  EXPECT_EQ(parse(control.read())["state"]["outputMode"], "blank");
  EXPECT_EQ(bridge->take_calls(), (std::vector<std::string>{"go_live 2 0", "set_output_mode blank"}));
}

TEST_F(LiveChannel, ControlIsRefusedToForeignOriginsAndOtherRoles) {
  struct Case {
    std::string target;
    std::optional<std::string> origin;
    bool drives;
  };
  // Only a loopback control request with a listed origin drives. An origin of the literal text
  // null, another role, no role, or a role differing only in case all end up in a non-driving
  // role, and their live_next is dropped without an answer.
  const std::vector<Case> cases = {
      {"/ws?role=control", "http://127.0.0.1:4319", true},
      {"/ws?role=control", "http://evil.example", false},
      {"/ws?role=control", "null", false},
      {"/ws?role=stage", std::nullopt, false},
      {"/ws", std::nullopt, false},
      {"/ws?role=Control", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " " + c.origin.value_or("-"));
    WsClient client(port(), c.target, c.origin);
    const auto rev = state_rev(parse(client.read()));
    bridge->take_calls();
    client.send(R"({"t":"live_next"})");
    // The pong marks the point by which the server has handled live_next, so an empty answer list
    // proves the command was ignored rather than still pending.
    const auto answers = answers_until_pong(client);
    if (c.drives) {
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(state_rev(answers[0]), rev + 1);
      EXPECT_EQ(bridge->take_calls(), std::vector<std::string>{"live_next"});
    } else {
      EXPECT_TRUE(answers.empty());
      EXPECT_TRUE(bridge->take_calls().empty());
    }
  }
}

TEST_F(LiveChannel, MalformedTextIsAnsweredOnThatConnectionOnly) {
  WsClient stage(port(), "/ws?role=stage"), other(port());
  stage.read();
  other.read();
  // A bare word is not JSON. The error goes only to the stage client, as the other client's empty
  // answer list shows.
  stage.send("ping");
  EXPECT_EQ(stage.read(), R"({"t":"error","message":"Malformed message"})");
  EXPECT_TRUE(answers_until_pong(other).empty());
  // The connection stays open and answers on.
  stage.send(R"({"t":"Ping"})");
  // An unknown type that differs from ping only in case gets neither a pong-like answer nor an
  // error.
  EXPECT_TRUE(answers_until_pong(stage).empty());
}

TEST_F(LiveChannel, PingGetsPongWithTheRevision) {
  bridge->change([](db::LiveState&) {});
  bridge->change([](db::LiveState&) {});
  WsClient client(port());
  client.read();
  client.send(R"({"t":"ping"})");
  // The pong carries the bridge's current revision: two, after two empty changes.
  EXPECT_EQ(client.read(), R"({"t":"pong","rev":2})");
  EXPECT_EQ(bridge->snapshot().rev, 2);
}

TEST_F(LiveChannel, BinaryFramesAndProtocolPingsKeepTheConnection) {
  WsClient client(port());
  client.read();
  // The read loop skips binary frames because got_text is false, and the websocket layer answers
  // the protocol ping; neither closes the connection.
  client.send_binary(std::string("\x00\x01\x02", 3));
  client.stream().ping({});
  EXPECT_TRUE(answers_until_pong(client).empty());
}

TEST_F(LiveChannel, ClosedClientsLeaveTheHubAndBroadcastsGoOn) {
  auto leaving = std::make_unique<WsClient>(port());
  WsClient staying(port());
  leaving->read();
  staying.read();
  ASSERT_TRUE(wait_until([&] { return handle.hub->client_count() == 2; }));
  // The close frame ends the server's pending read with an error, which runs close and so
  // unregisters this client.
  leaving->stream().close(boost::beast::websocket::close_code::normal);
  leaving.reset();
  ASSERT_TRUE(wait_until([&] { return handle.hub->client_count() == 1; }));
  bridge->change([](db::LiveState&) {});
  EXPECT_EQ(state_rev(parse(staying.read())), 1);
}

TEST_F(LiveChannel, PlainGetOnTheChannelIsRefused) {
  // A plain GET on the channel path, without upgrade headers, is answered with status 400.
  EXPECT_EQ(testing::http_get(port(), "/ws").status, 400);
}

class ManyClients : public testing::ServerTest {
 protected:
  // Room for a whole burst: this is about order, not the slow-client limits.
  void configure(ServerConfig& config) override { config.queue_limits = {1000, 16u << 20}; }
};

// Sends 200 changes to 20 clients. Each client must see every revision in order with the matching
// slide index, so nothing is reordered or lost between the hub and the queues.
TEST_F(ManyClients, EveryClientGetsEveryChangeOfABurstInOrder) {
  std::vector<std::unique_ptr<WsClient>> clients;
  for (int i = 0; i < 20; ++i) {
    clients.push_back(std::make_unique<WsClient>(port(), "/ws?role=stage"));
    EXPECT_EQ(state_rev(parse(clients.back()->read())), 0);
  }
  ASSERT_TRUE(wait_until([&] { return handle.hub->client_count() == 20; }));
  constexpr int kChanges = 200;
  for (int i = 0; i < kChanges; ++i) bridge->change([](db::LiveState& s) { ++s.current_slide_index; });
  for (auto& client : clients) {
    for (int rev = 1; rev <= kChanges; ++rev) {
      const Json m = parse(client->read());
      ASSERT_EQ(state_rev(m), rev);
      ASSERT_EQ(m["state"]["currentSlideIndex"], rev);
    }
  }
}

class SlowClient : public testing::ServerTest {
 protected:
  // The limits are 8 messages or 4 MiB. With states of just over 256 KiB, the 8-message limit is
  // reached well before the byte limit, once the stalled client's socket buffers are full.
  void configure(ServerConfig& config) override { config.queue_limits = {8, 4u << 20}; }
};

TEST_F(SlowClient, IsClosedWhileOthersGetEveryState) {
  WsClient stalled(port()), reader(port());
  // `stalled` never reads again: its socket buffers fill, then its backlog.
  reader.read();
  ASSERT_TRUE(wait_until([&] { return handle.hub->client_count() == 2; }));
  const std::string padding(256 * 1024, 'x');
  // At the operator's pace: each change is read before the next is made.
  for (int i = 1; i <= 120; ++i) {
    bridge->change([&](db::LiveState& s) { s.stage_message = padding; });
    ASSERT_EQ(state_rev(parse(reader.read())), i);
  }
  // The overflow closes the stalled queue and posts close, which unregisters that client; the
  // reader keeps receiving.
  EXPECT_TRUE(wait_until([&] { return handle.hub->client_count() == 1; }));
  // The stalled client finds its connection closed once it reads on.
  while (stalled.read()) {
  }
}

}  // namespace
}  // namespace cr::server
