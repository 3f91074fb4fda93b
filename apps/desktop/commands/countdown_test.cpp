// The countdown commands through the dispatcher on a real store.
#include <gtest/gtest.h>

#include <chrono>

#include "cr/common/time.hpp"
#include "testing/engine_commands.hpp"

namespace cr::desktop {
namespace {

// state() copies the live state under the engine lock. stored() gives the raw countdownLastConfig
// text, and the refusal test expects it to be empty when no config was ever saved.
class CountdownCommands : public testing::EngineCommandTest {
 protected:
  db::LiveState state() { return engine->lock().controller().state; }
  std::string stored() { return rows("SELECT value FROM settings WHERE key = 'countdownLastConfig'"); }
};

// Leaves out label and bgMediaType and adds an unknown key. kStoredConfig shows the saved form:
// all ten fields in a fixed order, absent ones null and extra dropped.
constexpr const char* kConfig =
    R"({"config":{"finishedMessage":"Welcome","durationSeconds":300,"bgMediaId":null,"bgFill":"cover",)"
    R"("bgColor":"#000000","textColor":"#ffffff","showProgressRing":true,"extra":[1]}})";
constexpr const char* kStoredConfig =
    R"({"label":null,"finishedMessage":"Welcome","durationSeconds":300,"bgMediaId":null,"bgMediaType":null,)"
    R"("bgFill":"cover","bgColor":"#000000","textColor":"#ffffff","showProgressRing":true})";

TEST_F(CountdownCommands, StartSetsTheTargetAndStoresTheConfigThatStopKeeps) {
  EXPECT_EQ(answer("countdown:getLastConfig", "{}"), "null");
  using namespace std::chrono;
  // from and to bracket the call. The target must fall between now plus 300 s taken before the
  // call and taken after it, each floored to milliseconds.
  const auto from = floor<milliseconds>(now_utc()) + seconds(300);
  ASSERT_EQ(answer("countdown:start", kConfig), "null");
  const auto to = floor<milliseconds>(now_utc()) + seconds(300);

  db::LiveState s = state();
  ASSERT_TRUE(s.countdown);
  const std::string& target = s.countdown->target_at;
  // 24 characters with "." at index 19 and a final Z. The width is fixed, so comparing the strings
  // orders them by time.
  ASSERT_EQ(target.size(), 24u) << target;
  EXPECT_EQ(target.substr(19, 1), ".");
  EXPECT_EQ(target.back(), 'Z');
  EXPECT_GE(target, format_rfc3339_millis(from));
  EXPECT_LE(target, format_rfc3339_millis(to));
  EXPECT_EQ(s.output_mode, db::OutputMode::Countdown);
  // One start leaves rev at 1. Stop makes it 2, and the later resume that finds no countdown adds
  // nothing.
  EXPECT_EQ(s.rev, 1);
  EXPECT_EQ(stored(), kStoredConfig);
  EXPECT_EQ(answer("countdown:getLastConfig", "{}"), kStoredConfig);

  ASSERT_EQ(answer("countdown:stop", "{}"), "null");
  EXPECT_FALSE(state().countdown);
  EXPECT_EQ(state().output_mode, db::OutputMode::Clear);
  EXPECT_EQ(answer("countdown:getLastConfig", "{}"), kStoredConfig);
  // Resume has nothing to show once the countdown is gone.
  ASSERT_EQ(answer("countdown:resume", "{}"), "null");
  EXPECT_EQ(state().output_mode, db::OutputMode::Clear);
  EXPECT_EQ(rev(), 2);
}

// Resume shows the saved target again rather than a fresh one. Stop while another mode is shown
// only clears the countdown, keeps logo and still raises rev by one.
TEST_F(CountdownCommands, ResumeShowsTheSameTargetAndStopKeepsOtherModes) {
  ASSERT_EQ(answer("countdown:start", kConfig), "null");
  const std::string target = state().countdown->target_at;
  ASSERT_EQ(answer("controller:outputMode", R"({"mode":"logo"})"), "null");
  ASSERT_EQ(answer("countdown:resume", "{}"), "null");
  EXPECT_EQ(state().output_mode, db::OutputMode::Countdown);
  EXPECT_EQ(state().countdown->target_at, target);
  ASSERT_EQ(answer("controller:outputMode", R"({"mode":"logo"})"), "null");
  const std::int64_t before = rev();
  ASSERT_EQ(answer("countdown:stop", "{}"), "null");
  EXPECT_EQ(state().output_mode, db::OutputMode::Logo);
  EXPECT_FALSE(state().countdown);
  EXPECT_EQ(rev(), before + 1);
}

// Logo is shown first, so any case that wrongly switched to countdown would change the compared
// state. No case may save a config either.
TEST_F(CountdownCommands, ConfigsThatCannotStartChangeNothing) {
  const std::string fields = R"("bgFill":"cover","bgColor":"#000","textColor":"#fff","showProgressRing":false)";
  // Builds a config with durationSeconds followed by the four other required fields. more is
  // appended after them, so repeating showProgressRing makes a duplicate key.
  auto config = [&](const std::string& duration, const std::string& more = "") {
    return R"({"config":{"durationSeconds":)" + duration + "," + fields + more + "}}";
  };
  struct Case {
    std::string args;
    std::string error_start;
  };
  const std::string arg_error = "error: argument `config` of command `countdown:start`: ";
  // Durations that fit in int64 can still be refused: 400000000000 and the maximum as too long,
  // the minimum as too far below zero. These carry their own messages rather than the argument
  // prefix.
  const Case cases[] = {
      {R"({"config":{"durationSeconds":60,"bgColor":"#000","textColor":"#fff","showProgressRing":false}})",
       arg_error + "missing field `bgFill`"},
      {config("1.5"), arg_error + "field `durationSeconds`"},
      {config("\"60\""), arg_error + "field `durationSeconds`"},
      {config("9223372036854775808"), arg_error + "field `durationSeconds`"},
      {config("60", R"(,"label":5)"), arg_error + "field `label`"},
      {config("60", R"(,"showProgressRing":false)"), arg_error},  // a key given twice
      {R"({"config":[null,null,60]})", arg_error},
      {R"({"config":"soon"})", arg_error},
      {"{}", arg_error},
      {config("9223372036854775807"), "error: Countdown duration is too long"},
      {config("400000000000"), "error: Countdown duration is too long"},
      {config("-9223372036854775808"), "error: Countdown duration is too far below zero"},
  };
  ASSERT_EQ(answer("controller:outputMode", R"({"mode":"logo"})"), "null");
  const db::LiveState before = state();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    std::string got = answer("countdown:start", k.args);
    EXPECT_EQ(got.rfind(k.error_start, 0), 0u) << got;
    EXPECT_EQ(state(), before);
  }
  EXPECT_EQ(stored(), "");
}

TEST_F(CountdownCommands, AcceptedShapesOfTheConfig) {
  struct Case {
    std::string args;
    std::string stored;
  };
  const Case cases[] = {
      // A negative duration is a countdown that has already finished.
      {R"({"config":{"label":"L","durationSeconds":-30,"bgMediaType":"image","bgFill":"f","bgColor":"c",)"
       R"("textColor":"t","showProgressRing":false}})",
       R"({"label":"L","finishedMessage":null,"durationSeconds":-30,"bgMediaId":null,"bgMediaType":"image",)"
       R"("bgFill":"f","bgColor":"c","textColor":"t","showProgressRing":false})"},
      // The array form holds every field in order.
      {R"({"config":[null,"Go",0,"m1","video","cover","","",true]})",
       R"({"label":null,"finishedMessage":"Go","durationSeconds":0,"bgMediaId":"m1","bgMediaType":"video",)"
       R"("bgFill":"cover","bgColor":"","textColor":"","showProgressRing":true})"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    // The accepted durations are -30 and 0, so the target is never later than the time read once
    // the call returns.
    const std::string now = now_rfc3339();
    ASSERT_EQ(answer("countdown:start", k.args), "null");
    EXPECT_LE(state().countdown->target_at, now_rfc3339());
    EXPECT_EQ(stored(), k.stored);
    EXPECT_EQ(answer("countdown:getLastConfig", "{}"), k.stored);
  }
}

// Text that is not a readable config answers null, not an error. This covers JSON null, non-JSON,
// trailing text, a fractional duration, a missing bgFill, a repeated key and a two-element array.
TEST_F(CountdownCommands, LastConfigThatCannotBeReadIsNull) {
  const char* texts[] = {
      "null",
      "not json",
      R"({"durationSeconds":1,"bgFill":"f","bgColor":"c","textColor":"t","showProgressRing":true} x)",
      R"({"durationSeconds":1.5,"bgFill":"f","bgColor":"c","textColor":"t","showProgressRing":true})",
      R"({"durationSeconds":1,"bgColor":"c","textColor":"t","showProgressRing":true})",
      R"({"durationSeconds":1,"durationSeconds":2,"bgFill":"f","bgColor":"c","textColor":"t","showProgressRing":true})",
      "[1,2]",
  };
  // The row is inserted once so that each UPDATE below has a row to change.
  run_sql("INSERT INTO settings (key, value) VALUES ('countdownLastConfig', 'null')");
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    {
      // The guard lives in its own block, so the lock is released before answer() dispatches a
      // command that takes it again.
      auto guard = engine->lock();
      ASSERT_TRUE(db::execute(guard.controller().db(), "UPDATE settings SET value = ?1 WHERE key = 'countdownLastConfig'",
                              {std::string(text)}));
    }
    EXPECT_EQ(answer("countdown:getLastConfig", "{}"), "null");
  }
  // A stored config with white space and unknown keys reads back in order.
  {
    auto guard = engine->lock();
    ASSERT_TRUE(db::execute(guard.controller().db(), "UPDATE settings SET value = ?1 WHERE key = 'countdownLastConfig'",
                            {R"( {"x":1,"showProgressRing":false,"textColor":"t","bgColor":"c","bgFill":"f",)"
                             R"("durationSeconds":5} )"}));
  }
  // Surrounding spaces and the unknown x are dropped, fields come back in the fixed order and
  // absent optional ones are null.
  EXPECT_EQ(answer("countdown:getLastConfig", "{}"),
            R"({"label":null,"finishedMessage":null,"durationSeconds":5,"bgMediaId":null,"bgMediaType":null,)"
            R"("bgFill":"f","bgColor":"c","textColor":"t","showProgressRing":false})");
}

}  // namespace
}  // namespace cr::desktop
