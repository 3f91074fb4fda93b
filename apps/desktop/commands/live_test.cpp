// The live-control commands through the dispatcher on a real store.
#include <gtest/gtest.h>

#include "commands/live_input.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "testing/engine_commands.hpp"

namespace cr::desktop {
namespace {

// Each test works on the schedule set up below, made current before it runs.
class LiveCommands : public testing::EngineCommandTest {
 protected:
  // Schedule "s": row 0 an announcement, row 1 a sermon with 4 slides, row 2
  // an empty sermon; nothing live or previewed.
  void SetUp() override {
    EngineCommandTest::SetUp();
    run_sql(R"(
      INSERT INTO schedules (id, name, created_at, updated_at) VALUES ('s', 'S', 'x', 'x');
      INSERT INTO presentations (id, type, title, payload, created_at, updated_at) VALUES
        ('ann', 'announcement', 'Welcome', '{}', 'x', 'x'),
        ('ser', 'sermon', 'Talk',
         '{"slides":[{"lines":["a"]},{"lines":["b"]},{"lines":["c"]},{"lines":["d"]}]}', 'x', 'x'),
        ('empty', 'sermon', 'Nothing', '{}', 'x', 'x');
      INSERT INTO schedule_items (id, schedule_id, presentation_id, position) VALUES
        ('i0', 's', 'ann', 0), ('i1', 's', 'ser', 1), ('i2', 's', 'empty', 2);
    )");
    auto guard = engine->lock();
    // Switching must succeed, or the tests would run with no current schedule.
    ASSERT_TRUE(db::switch_schedule(guard.controller(), "s"));
  }

  // Returns a copy of the controller's live state, holding the lock only while copying.
  db::LiveState state() { return engine->lock().controller().state; }
};

// The cases run in order on one state; every accepted call raises the revision by exactly one,
// even one that repeats the current mode, and every refused call leaves mode and revision as they
// were.
TEST_F(LiveCommands, OutputModeRaisesTheRevisionOnEveryAcceptedCall) {
  const std::string mismatch = "`mode` of command `controller:outputMode`: " + std::string(kModeOrLiveMismatch);
  struct Case {
    const char* args;
    const char* answer;
    db::OutputMode mode_after;
    int rev_delta;
  };
  // Refused: "Logo" and "live " because names match exactly, 1 and ["blank"] because only null and
  // strings are read, and {} because mode is missing.
  const Case cases[] = {
      {R"({"mode":"logo"})", "null", db::OutputMode::Logo, 1},
      {R"({"mode":"logo"})", "null", db::OutputMode::Logo, 1},
      {R"({"mode":null})", "null", db::OutputMode::Logo, 1},  // nothing live: the mode stays
      {R"({"mode":"live"})", "null", db::OutputMode::Logo, 1},
      {R"({"mode":"Logo"})", nullptr, db::OutputMode::Logo, 0},
      {R"({"mode":1})", nullptr, db::OutputMode::Logo, 0},
      {R"({"mode":"live "})", nullptr, db::OutputMode::Logo, 0},
      {R"({"mode":["blank"]})", nullptr, db::OutputMode::Logo, 0},
      {R"({})", nullptr, db::OutputMode::Logo, 0},
      {R"({"mode":"blank"})", "null", db::OutputMode::Blank, 1},
      {R"({"mode":"countdown"})", "null", db::OutputMode::Countdown, 1},
      {R"({"mode":"clear"})", "null", db::OutputMode::Clear, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    const std::int64_t before = rev();
    std::string got = answer("controller:outputMode", k.args);
    if (k.answer) {
      EXPECT_EQ(got, k.answer);
    } else {
      EXPECT_NE(got.find("error: argument `mode` of command `controller:outputMode`"), std::string::npos) << got;
      // The empty object fails as a missing argument, so only the other refusals carry the
      // mismatch text.
      if (std::string(k.args) != "{}") {
        EXPECT_NE(got.find(mismatch), std::string::npos) << got;
      }
    }
    EXPECT_EQ(state().output_mode, k.mode_after);
    EXPECT_EQ(rev() - before, k.rev_delta);
  }
  // With something live, back to live shows the slide again.
  ASSERT_EQ(answer("controller:goLive", R"({"itemIndex":1})"), "null");
  ASSERT_EQ(answer("controller:outputMode", R"({"mode":"blank"})"), "null");
  ASSERT_EQ(answer("controller:outputMode", R"({"mode":null})"), "null");
  EXPECT_EQ(state().output_mode, db::OutputMode::Slide);
  // The final change must show up as the last revision in notified_revs.
  EXPECT_EQ(notified_revs.back(), rev());
}

// Each goLive on item 1 raises the revision by one and clamps the slide into its 4-slide deck: 999
// becomes 3, the last index, -5 becomes 0, and a null or missing slideIndex gives 0.
TEST_F(LiveCommands, GoLiveClampsTheSlideIntoTheDeck) {
  struct Case {
    const char* args;
    std::int64_t slide;
  };
  // Each case starts from the slide the one before left.
  const Case cases[] = {
      {R"({"itemIndex":1,"slideIndex":999})", 3}, {R"({"itemIndex":1,"slideIndex":-5})", 0},
      {R"({"itemIndex":1,"slideIndex":2})", 2},   {R"({"itemIndex":1,"slideIndex":null})", 0},
      {R"({"itemIndex":1,"slideIndex":999})", 3}, {R"({"itemIndex":1})", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    const std::int64_t before = rev();
    ASSERT_EQ(answer("controller:goLive", k.args), "null");
    db::LiveState s = state();
    EXPECT_EQ(s.current_slide_index, k.slide);
    EXPECT_EQ(s.active_item_index, 1);
    EXPECT_EQ(s.preview_item_index, 1);
    EXPECT_EQ(s.active_slides.size(), 4u);
    EXPECT_EQ(s.output_mode, db::OutputMode::Slide);
    EXPECT_EQ(rev(), before + 1);
  }
  // An empty deck shows slide 0.
  ASSERT_EQ(answer("controller:goLive", R"({"itemIndex":2,"slideIndex":7})"), "null");
  EXPECT_EQ(state().current_slide_index, 0);
  EXPECT_TRUE(state().active_slides.empty());
}

// Item indexes -1 and 3 name no row of the three and answer null; 1.5, "1", a missing index, 1e1,
// one past the largest int64 and slideIndex 0.5 are argument errors; none changes the live state.
TEST_F(LiveCommands, IndexesThatNameNoRowOrAreNoIntegerChangeNothing) {
  ASSERT_EQ(answer("controller:goLive", R"({"itemIndex":1,"slideIndex":2})"), "null");
  struct Case {
    const char* command;
    const char* args;
    bool argument_error;
  };
  const Case cases[] = {
      {"controller:selectPreview", R"({"itemIndex":-1})", false},
      {"controller:selectPreview", R"({"itemIndex":3})", false},
      {"controller:selectPreview", R"({"itemIndex":1.5})", true},
      {"controller:selectPreview", R"({"itemIndex":"1"})", true},
      {"controller:selectPreview", R"({})", true},
      {"controller:goLive", R"({"itemIndex":-1})", false},
      {"controller:goLive", R"({"itemIndex":3,"slideIndex":0})", false},
      {"controller:goLive", R"({"itemIndex":1e1})", true},
      {"controller:goLive", R"({"itemIndex":9223372036854775808})", true},
      {"controller:goLive", R"({"itemIndex":0,"slideIndex":0.5})", true},
  };
  // The whole live state after item 1 slide 2 went live, compared through its equality operator.
  const db::LiveState before = state();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.command) + " " + k.args);
    std::string got = answer(k.command, k.args);
    if (k.argument_error) {
      EXPECT_EQ(got.rfind("error: argument `", 0), 0u) << got;
    } else {
      EXPECT_EQ(got, "null");
    }
    EXPECT_EQ(state(), before);
  }
}

// Previewing item 1 loads its 4 slides into the preview while item 0 stays live, for one revision.
TEST_F(LiveCommands, SelectPreviewLeavesTheLiveItemAlone) {
  ASSERT_EQ(answer("controller:goLive", R"({"itemIndex":0})"), "null");
  const std::int64_t before = rev();
  ASSERT_EQ(answer("controller:selectPreview", R"({"itemIndex":1})"), "null");
  db::LiveState s = state();
  EXPECT_EQ(s.preview_item_index, 1);
  EXPECT_EQ(s.preview_slides.size(), 4u);
  EXPECT_EQ(s.active_item_index, 0);
  EXPECT_EQ(rev(), before + 1);
}

// Walks the live deck with next and prev, starting with nothing live, checking item, slide and
// revision after each step.
TEST_F(LiveCommands, NextAndPrevStepThroughTheLiveDeck) {
  struct Case {
    const char* command;
    std::int64_t item;
    std::int64_t slide;
    int rev_delta;
  };
  // Nothing live: next goes live on the first row; a one-slide announcement
  // deck ends at once.
  const Case cases[] = {
      {"controller:next", 0, 0, 1}, {"controller:next", 0, 0, 0}, {"controller:prev", 0, 0, 0},
  };
  for (const Case& k : cases) {
    const std::int64_t before = rev();
    ASSERT_EQ(answer(k.command, "{}"), "null") << k.command;
    EXPECT_EQ(state().active_item_index, k.item);
    EXPECT_EQ(state().current_slide_index, k.slide);
    EXPECT_EQ(rev() - before, k.rev_delta) << k.command;
  }
  // From slide 0 of item 1, next twice reaches slide 2 and prev returns to slide 1.
  ASSERT_EQ(answer("controller:goLive", R"({"itemIndex":1})"), "null");
  ASSERT_EQ(answer("controller:next", "{}"), "null");
  ASSERT_EQ(answer("controller:next", "{}"), "null");
  ASSERT_EQ(answer("controller:prev", "{}"), "null");
  EXPECT_EQ(state().current_slide_index, 1);
}

// setBanner builds the config from the announcement's payload, keeping each value only when its
// kind and text are accepted and taking the default for the rest; each call raises the revision by
// one.
TEST_F(LiveCommands, BannerTakesEachValueOfTheRightKindOrItsDefault) {
  struct Case {
    const char* payload;
    db::BannerConfig config;
  };
  const db::BannerConfig defaults;
  auto with = [&](auto change) {
    db::BannerConfig b = defaults;
    change(b);
    return b;
  };
  // First case: only the strings of messages survive, giving "A" and "B", and every other value
  // leaves the defaults; a payload that is no JSON object gives all defaults.
  const Case cases[] = {
      {R"({"messages":["A",3,"B"],"position":"middle","mode":"Marquee","intervalSeconds":0,"visibleSeconds":2.5})",
       with([](db::BannerConfig& b) { b.messages = {"A", "B"}; })},
      {"not json", defaults},
      {R"(["A","B"])", defaults},
      {R"({"messages":"A","position":"Top","bgColor":"","textColor":5,"mode":"marquee",)"
       R"("intervalSeconds":9223372036854775808,"visibleSeconds":-1,"marqueeSeconds":20})",
       with([](db::BannerConfig& b) {
         // Kept: the empty bgColor, lowercase "marquee" and marqueeSeconds 20; the messages
         // string, numeric textColor, "Top", the overflowing interval and -1 leave the defaults.
         b.bg_color = "";
         b.mode = "marquee";
         b.marquee_seconds = 20;
       })},
      {R"({"messages":[],"position":"top","bgColor":"#000","textColor":"red","intervalSeconds":45,)"
       R"("visibleSeconds":"6","marqueeSeconds":null})",
       with([](db::BannerConfig& b) {
         // Kept: "top", "#000", "red" and 45; the empty messages list, visibleSeconds as text and
         // null marqueeSeconds leave the defaults.
         b.position = "top";
         b.bg_color = "#000";
         b.text_color = "red";
         b.interval_seconds = 45;
       })},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.payload);
    // The payloads hold no single quote, so splicing them into the statement keeps it valid SQL.
    run_sql("UPDATE presentations SET payload = '" + std::string(k.payload) + "' WHERE id = 'ann'");
    const std::int64_t before = rev();
    ASSERT_EQ(answer("controller:setBanner", R"({"presentationId":"ann"})"), "null");
    auto banner = state().banner;
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->id, "ann");
    EXPECT_EQ(banner->title, "Welcome");
    EXPECT_EQ(banner->config, k.config);
    EXPECT_EQ(rev(), before + 1);
  }
}

// A sermon, an id with no row and a numeric id each leave the shown banner untouched, the last
// possibly as an argument error; null or a missing id clears it.
TEST_F(LiveCommands, BannerOfNoAnnouncementChangesNothingAndNullClears) {
  ASSERT_EQ(answer("controller:setBanner", R"({"presentationId":"ann"})"), "null");
  const db::LiveState shown = state();
  for (const char* args : {R"({"presentationId":"ser"})", R"({"presentationId":"nothing"})",
                           R"({"presentationId":5})"}) {
    SCOPED_TRACE(args);
    std::string got = answer("controller:setBanner", args);
    EXPECT_TRUE(got == "null" || got.rfind("error: argument `presentationId`", 0) == 0) << got;
    EXPECT_EQ(state(), shown);
  }
  for (const char* args : {R"({"presentationId":null})", "{}"}) {
    const std::int64_t before = rev();
    ASSERT_EQ(answer("controller:setBanner", args), "null");
    EXPECT_FALSE(state().banner);
    EXPECT_EQ(rev(), before + 1);  // also when no banner was shown
  }
}

}  // namespace
}  // namespace cr::desktop
