// The commands that need no shared state.
#include <gtest/gtest.h>

#include "commands/commands.hpp"

namespace cr::desktop {
namespace {

// Keeps each log line so tests can read what debug:log wrote, and drops events. Spawned tasks run
// at once on the calling thread, so any work a command spawns finishes before dispatch returns.
class RecordingHost : public Host {
 public:
  void append_log_line(std::string_view m) override { log.emplace_back(m); }
  void emit_event(std::string_view, const Json&) override {}
  void spawn(std::function<void()> task) override { task(); }
  std::vector<std::string> log;
};

class BasicCommands : public ::testing::Test {
 protected:
  // Parses args as a command body, dispatches it from window (default "main") and returns what the
  // answer callback received. The "unanswered" error stays only if no answer came, which a test
  // expecting success would catch.
  CommandResult call(std::string name, std::string_view args, std::optional<std::string> window = "main") {
    CommandResult out = unexpected(std::string("unanswered"));
    auto body = parse_command_body(args);
    EXPECT_TRUE(body);
    CommandCall c{std::move(name), std::move(body).value(), std::move(window),
                  [&out](CommandResult r) { out = std::move(r); }};
    dispatch_or_refuse(d, std::move(c));
    return out;
  }
  RecordingHost host;
  SharedStates states;
  CommandTable table{all_commands()};
  // d is declared last, so table, host and states are already built when it is constructed from
  // them.
  Dispatcher d{table, host, states};
};

// The arguments are empty and no shared state is registered, yet each command must be accepted and
// answer exactly once, with a value or an error.
TEST_F(BasicCommands, EveryCommandAnswersOnceWithoutArguments) {
  for (const CommandSpec& spec : all_commands()) {
    SCOPED_TRACE(std::string(spec.name));
    int calls = 0;
    CommandCall c{std::string(spec.name), {}, "main", [&calls](CommandResult) { ++calls; }};
    EXPECT_TRUE(dispatch_command(d, std::move(c)));
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(BasicCommands, AppInfoNamesThePlatformAndVersion) {
  auto r = call("app:info", "{}");
  ASSERT_TRUE(r);
  EXPECT_EQ(dump_json(*r), R"({"platform":"linux","version":"0.1.6"})");
}

TEST_F(BasicCommands, DebugLogWritesTheMessageUnchanged) {
  ASSERT_TRUE(call("debug:log", R"({"message":"two\nlines"})"));
  // A null message is refused, so only the first call reaches the log.
  ASSERT_FALSE(call("debug:log", R"({"message":null})"));
  ASSERT_EQ(host.log.size(), 1u);
  EXPECT_EQ(host.log[0], "two\nlines");
}

TEST_F(BasicCommands, RequestGestureOnlyReadsItsArguments) {
  struct Case {
    const char* args;
    bool ok;
  };
  const Case cases[] = {
      {"{}", true},        {R"({"x":10,"y":-5})", true}, {R"({"x":null,"y":0.5})", true},
      {R"({"x":"10"})", false}, {R"({"y":[1]})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = call("window:requestGesture", c.args);
    EXPECT_EQ(static_cast<bool>(r), c.ok);
    if (r) {
      EXPECT_TRUE(r->is_null());
    }
  }
  // With no calling window the command is refused, even though its arguments are fine.
  EXPECT_FALSE(call("window:requestGesture", "{}", std::nullopt));
}

}  // namespace
}  // namespace cr::desktop
