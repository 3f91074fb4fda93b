// "lyrics:search" through the dispatcher; the search itself is tested against
// a fake service beside the lyrics client.
#include "lyrics/lyrics_client.hpp"
#include "testing/engine_commands.hpp"

namespace cr::testing {
namespace {

using LyricsCommandTest = EngineCommandTest;

TEST_F(LyricsCommandTest, ReadsTheQueryAndAnswersTheSearch) {
  struct Case {
    std::string args, answer;
  };
  for (const Case& c : {
           Case{R"({"query":" \n\t "})", "[]"},
           Case{"{}", "error: argument `query` of command `lyrics:search`: the required key is missing"},
           Case{R"({"query":5})", "error: argument `query` of command `lyrics:search`: expected a text, found the integer 5"},
       })
    EXPECT_EQ(answer("lyrics:search", c.args), c.answer) << c.args;

  // Routed to a loopback port where nothing listens.
  auto transport = std::make_shared<desktop::LyricsTransport>();
  transport->connect_to = "lrclib.net:443:127.0.0.1:1";
  states.lyrics_transport.set(transport);
  EXPECT_EQ(answer("lyrics:search", R"({"query":"Amazing grace"})"), "error: Could not reach lrclib.net");
}

// A host whose tasks wait until the test runs them.
class LaterHost : public LogHost {
 public:
  void spawn(std::function<void()> task) override { tasks.push_back(std::move(task)); }
  std::vector<std::function<void()>> tasks;
};

TEST_F(LyricsCommandTest, SearchAndImportAnswerFromTheirTasks) {
  LaterHost later;
  desktop::Dispatcher d{table, later, states};
  for (const std::string name : {"lyrics:search", "media:import"}) {
    later.tasks.clear();
    std::optional<desktop::CommandResult> out;
    auto body = desktop::parse_command_body(R"({"query":""})");
    ASSERT_TRUE(body);
    EXPECT_TRUE(desktop::dispatch_command(
        d, {name, std::move(*body), std::nullopt, [&out](desktop::CommandResult r) { out = std::move(r); }}));
    EXPECT_FALSE(out) << name;
    ASSERT_EQ(later.tasks.size(), 1u) << name;
    later.tasks[0]();
    ASSERT_TRUE(out) << name;
    EXPECT_EQ(out->value(), Json::array()) << name;
  }
}

}  // namespace
}  // namespace cr::testing
