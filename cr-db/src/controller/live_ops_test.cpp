/*
 * Tests the live operations and nearby controller helpers: going live, stepping, output modes,
 * logo and clock, preview selection, banners and countdowns. The fixture counts on_change calls
 * through take_notifications, so each case checks both the resulting LiveState and how many
 * publishes happened. three_rows builds a real schedule through the store, while live_state writes
 * the state directly to test stepping without building decks. Failure cases compare the whole
 * state before and after to show an error leaves it untouched.
 */
#include "cr/db/controller/live_ops.hpp"

#include <gtest/gtest.h>

#include "cr/common/time.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/settings.hpp"
#include "testing/controller_fixture.hpp"

namespace cr::db {
namespace {

// A sermon payload with n one-line slides.
std::string sermon_payload(int n) {
  Json slides = Json::array();
  for (int i = 0; i < n; ++i) slides.push_back({{"lines", {"line " + std::to_string(i)}}});
  return dump_json(Json{{"slides", slides}});
}

class LiveOpsTest : public testing::ControllerTest {
 protected:
  // Schedule "s": row 0 an announcement, row 1 a 4-slide sermon, row 2 an empty sermon.
  void three_rows() {
    add_schedule("s");
    add_presentation("ann", "announcement", "Welcome", "{}");
    add_presentation("ser", "sermon", "Talk", sermon_payload(4));
    add_presentation("empty", "sermon", "Nothing", "{}");
    add_item("s", "i0", "ann", 0);
    add_item("s", "i1", "ser", 1);
    add_item("s", "i2", "empty", 2);
    // take_notifications here discards the publishes made during setup, so each test counts only
    // its own.
    ASSERT_TRUE(switch_schedule(c, "s"));
    take_notifications();
  }
  // Something live with the given deck length, mode and slide, without a store.
  void live_state(std::size_t deck, OutputMode mode, std::int64_t slide) {
    // A one-row schedule keeps live_next from taking its empty-schedule exit; the slides are
    // default Slide values.
    c.state.schedule.resize(1);
    c.state.active_item_index = 0;
    c.state.active_slides.assign(deck, Slide{});
    c.state.output_mode = mode;
    c.state.current_slide_index = slide;
  }
};

TEST_F(LiveOpsTest, GoLiveClampsTheSlideAndPreviewsTheSameItem) {
  three_rows();
  struct Case {
    std::int64_t item, slide;
    bool changes;
    std::int64_t want_slide;
    std::size_t deck;
  };
  // -1, 3 (past the three rows) and INT64_MIN change nothing; in the 4-slide sermon 99 clamps to 3
  // and -5 to 0; the empty sermon on row 2 gives a zero-slide deck at slide 0; the announcement
  // gives one slide.
  const std::vector<Case> cases = {
      {-1, 0, false, 0, 0}, {3, 0, false, 0, 0}, {INT64_MIN, 0, false, 0, 0},
      {1, 99, true, 3, 4},  {1, -5, true, 0, 4}, {1, 2, true, 2, 4},
      {2, 7, true, 0, 0},   {0, 0, true, 0, 1},
  };
  for (const Case& k : cases) {
    // Cases run in order on the same controller, so the state is captured afresh for each.
    LiveState before = c.state;
    ASSERT_TRUE(go_live(c, k.item, k.slide));
    if (!k.changes) {
      EXPECT_EQ(take_notifications(), 0u) << k.item;
      EXPECT_EQ(c.state, before);
      continue;
    }
    EXPECT_EQ(take_notifications(), 1u) << k.item;
    EXPECT_EQ(c.state.active_item_index, k.item);
    EXPECT_EQ(c.state.preview_item_index, k.item);
    EXPECT_EQ(c.state.current_slide_index, k.want_slide) << k.item << "," << k.slide;
    EXPECT_EQ(c.state.active_slides.size(), k.deck);
    EXPECT_EQ(c.state.preview_slides, c.state.active_slides);
    EXPECT_EQ(c.state.output_mode, OutputMode::Slide);
  }
}

TEST_F(LiveOpsTest, FailedDeckBuildChangesNothing) {
  three_rows();
  ASSERT_TRUE(go_live(c, 1, 1));
  take_notifications();
  LiveState before = c.state;
  // With no themes table every deck build fails, so going live, previewing and rebuilding all
  // return the error and nothing is published.
  sql("DROP TABLE themes");
  auto r = go_live(c, 0, 0);
  ASSERT_FALSE(r);
  // The database error text is passed up, so the message names the missing table.
  EXPECT_NE(r.error().message.find("themes"), std::string::npos) << r.error().message;
  EXPECT_FALSE(select_preview(c, 0));
  EXPECT_FALSE(rebuild_decks_and_notify(c));
  EXPECT_EQ(c.state, before);
  EXPECT_EQ(take_notifications(), 0u);
}

TEST_F(LiveOpsTest, LiveNextWhileSomethingIsLive) {
  struct Case {
    std::size_t deck;
    OutputMode mode;
    std::int64_t slide;
    OutputMode want_mode;
    std::int64_t want_slide;
    bool notifies;
  };
  const std::vector<Case> cases = {
      {4, OutputMode::Slide, 0, OutputMode::Slide, 1, true},
      {4, OutputMode::Slide, 3, OutputMode::Slide, 3, false},  // never moves to the next item
      {0, OutputMode::Slide, 0, OutputMode::Slide, 0, false},  // empty deck: 0 < -1 is false
      {4, OutputMode::Logo, 2, OutputMode::Slide, 2, true},    // back to the slide first
      {4, OutputMode::Blank, 3, OutputMode::Slide, 3, true},
      {0, OutputMode::Clear, 0, OutputMode::Slide, 0, true},
  };
  for (const Case& k : cases) {
    live_state(k.deck, k.mode, k.slide);
    ASSERT_TRUE(live_next(c));
    EXPECT_EQ(c.state.output_mode, k.want_mode);
    EXPECT_EQ(c.state.current_slide_index, k.want_slide);
    EXPECT_EQ(take_notifications(), k.notifies ? 1u : 0u) << k.deck << " " << k.slide;
  }
}

TEST_F(LiveOpsTest, LiveNextWithNothingLiveGoesLiveOnThePreview) {
  c.state.active_item_index = -1;
  c.state.preview_item_index = -1;
  // Both indexes are -1 and the schedule is empty, so nothing goes live.
  ASSERT_TRUE(live_next(c));  // empty schedule: nothing
  EXPECT_EQ(take_notifications(), 0u);

  three_rows();
  ASSERT_TRUE(live_next(c));
  EXPECT_EQ(take_notifications(), 1u);
  EXPECT_EQ(c.state.active_item_index, 0);
  EXPECT_EQ(c.state.current_slide_index, 0);

  ASSERT_TRUE(switch_schedule(c, "s"));
  // With row 1 previewed, live_next puts that row live with its four slides.
  ASSERT_TRUE(select_preview(c, 1));
  take_notifications();
  ASSERT_TRUE(live_next(c));
  EXPECT_EQ(c.state.active_item_index, 1);
  EXPECT_EQ(c.state.active_slides.size(), 4u);
}

TEST_F(LiveOpsTest, LivePrevOnlyStepsBackOnTheLiveSlide) {
  struct Case {
    std::int64_t item;
    OutputMode mode;
    std::int64_t slide;
    std::int64_t want_slide;
  };
  // A step back needs something live, Slide mode and a slide above 0; every other case leaves the
  // index alone.
  const std::vector<Case> cases = {
      {0, OutputMode::Slide, 2, 1}, {0, OutputMode::Slide, 0, 0},  {0, OutputMode::Blank, 2, 2},
      {0, OutputMode::Logo, 1, 1},  {-1, OutputMode::Slide, 2, 2},
  };
  for (const Case& k : cases) {
    live_state(4, k.mode, k.slide);
    c.state.active_item_index = k.item;
    live_prev(c);
    EXPECT_EQ(c.state.current_slide_index, k.want_slide);
    // A notification comes exactly when the slide index moved.
    EXPECT_EQ(take_notifications(), k.want_slide != k.slide ? 1u : 0u);
  }
}

TEST_F(LiveOpsTest, OutputModeAlwaysNotifies) {
  struct Case {
    std::int64_t item;
    OutputMode before;
    ModeOrLive request;
    OutputMode want;
  };
  // An explicit mode is applied even with nothing live; LiveOnly with nothing live leaves the mode
  // but still publishes.
  const std::vector<Case> cases = {
      {0, OutputMode::Slide, OutputMode::Logo, OutputMode::Logo},
      {-1, OutputMode::Clear, OutputMode::Blank, OutputMode::Blank},
      {-1, OutputMode::Clear, OutputMode::Slide, OutputMode::Slide},
      {0, OutputMode::Logo, LiveOnly{}, OutputMode::Slide},
      {-1, OutputMode::Logo, LiveOnly{}, OutputMode::Logo},  // nothing live: unchanged, still notified
      {0, OutputMode::Countdown, OutputMode::Countdown, OutputMode::Countdown},
  };
  for (const Case& k : cases) {
    c.state.active_item_index = k.item;
    c.state.output_mode = k.before;
    set_output_mode(c, k.request);
    EXPECT_EQ(c.state.output_mode, k.want);
    EXPECT_EQ(take_notifications(), 1u);
  }
}

TEST_F(LiveOpsTest, LogoAndClockAlwaysNotify) {
  set_logo_url(c, "http://127.0.0.1:4319/media/logo");
  EXPECT_EQ(c.state.logo_url, "http://127.0.0.1:4319/media/logo");
  set_logo_url(c, std::nullopt);
  EXPECT_FALSE(c.state.logo_url);
  set_clock(c, true, "top-left");
  EXPECT_EQ(c.state.clock, (ClockConfig{true, "top-left"}));
  set_clock(c, true, "top-left");
  // Four setter calls give four notifications, the repeated clock setting included.
  EXPECT_EQ(take_notifications(), 4u);
}

TEST_F(LiveOpsTest, SelectPreviewLeavesTheLiveItemAlone) {
  three_rows();
  ASSERT_TRUE(go_live(c, 0, 0));
  set_output_mode(c, OutputMode::Logo);
  take_notifications();
  ASSERT_TRUE(select_preview(c, 1));
  EXPECT_EQ(take_notifications(), 1u);
  EXPECT_EQ(c.state.preview_item_index, 1);
  EXPECT_EQ(c.state.preview_slides.size(), 4u);
  EXPECT_EQ(c.state.active_item_index, 0);
  EXPECT_EQ(c.state.active_slides.size(), 1u);
  EXPECT_EQ(c.state.output_mode, OutputMode::Logo);
  // -1 and 3 lie outside the schedule, so the preview stays on row 1 and nothing is published.
  for (std::int64_t bad : {-1, 3}) {
    ASSERT_TRUE(select_preview(c, bad));
    EXPECT_EQ(c.state.preview_item_index, 1);
  }
  EXPECT_EQ(take_notifications(), 0u);
}

TEST_F(LiveOpsTest, StartUpWithAScheduleShowsNothingUntilAnItemIsChosen) {
  three_rows();
  // The state is reset to a fresh LiveState together with the fixture's seen revision, so counting
  // starts from the fresh state.
  c.state = LiveState{};
  seen_rev = 0;
  ASSERT_TRUE(open_latest_schedule(c));
  EXPECT_EQ(take_notifications(), 1u);
  EXPECT_EQ(c.state.active_item_index, 0);
  EXPECT_EQ(c.state.preview_item_index, 0);
  EXPECT_EQ(c.state.current_slide_index, 0);
  // Opening the schedule marks row 0 live and previewed at slide 0 but leaves its deck empty.
  EXPECT_TRUE(c.state.active_slides.empty());
  ASSERT_TRUE(live_next(c));  // clear to slide only
  EXPECT_EQ(c.state.output_mode, OutputMode::Slide);
  ASSERT_TRUE(live_next(c));  // empty live deck: nothing
  EXPECT_EQ(take_notifications(), 1u);
}

// Each field falls back to its default on its own: a payload that is not an object, wrong case in
// position or mode, a duration of 0, below zero or not whole, and a colour that is not a string.
// An empty colour string is kept, and non-string messages are dropped.
TEST(BannerConfig, FromPayload) {
  struct Case {
    const char* payload;
    BannerConfig want;
  };
  BannerConfig defaults;
  // Builds a config by applying the given edits to a default BannerConfig.
  auto with = [&](auto f) {
    BannerConfig b;
    f(b);
    return b;
  };
  const std::vector<Case> cases = {
      {"{}", defaults},
      {"[1,2]", defaults},
      {R"({"position":"Top","mode":"Marquee"})", defaults},
      {R"({"intervalSeconds":0,"visibleSeconds":2.5,"marqueeSeconds":-4})", defaults},
      {R"({"bgColor":1,"textColor":null})", defaults},
      {R"({"messages":["a",3,"b"],"position":"top","mode":"marquee","bgColor":"","textColor":"#000",)"
       R"("intervalSeconds":45,"visibleSeconds":9,"marqueeSeconds":20})",
       with([](BannerConfig& b) {
         b.messages = {"a", "b"};
         b.position = "top";
         b.mode = "marquee";
         b.bg_color = "";
         b.text_color = "#000";
         b.interval_seconds = 45;
         b.visible_seconds = 9;
         b.marquee_seconds = 20;
       })},
  };
  for (const Case& k : cases) EXPECT_EQ(banner_config_from_payload(Json::parse(k.payload)), k.want) << k.payload;
  EXPECT_EQ(defaults.interval_seconds, 30);
  EXPECT_EQ(defaults.visible_seconds, 6);
  EXPECT_EQ(defaults.marquee_seconds, 14);
  EXPECT_EQ(defaults.position, "bottom");
  EXPECT_EQ(defaults.mode, "interval");
  EXPECT_EQ(defaults.bg_color, "#111622");
  EXPECT_EQ(defaults.text_color, "#ffffff");
}

TEST_F(LiveOpsTest, BannerOnlyFromAnnouncements) {
  add_presentation("a", "announcement", "Notices", R"({"messages":["Tea after"]})");
  add_presentation("s", "sermon", "Talk", R"({"messages":["no"]})");
  add_presentation("bad", "announcement", "Broken", "not json");
  // Only announcement presentations set a banner; a sermon or an unknown id leaves it alone
  // without publishing.
  ASSERT_TRUE(set_banner(c, "s"));
  ASSERT_TRUE(set_banner(c, "missing"));
  EXPECT_EQ(take_notifications(), 0u);
  ASSERT_TRUE(set_banner(c, "a"));
  ASSERT_TRUE(c.state.banner);
  EXPECT_EQ(c.state.banner->id, "a");
  EXPECT_EQ(c.state.banner->title, "Notices");
  EXPECT_EQ(c.state.banner->config.messages, std::vector<std::string>{"Tea after"});
  ASSERT_TRUE(set_banner(c, "bad"));
  // An unparseable payload still sets the banner, with a default config.
  EXPECT_EQ(c.state.banner->config, BannerConfig{});
  ASSERT_TRUE(set_banner(c, std::nullopt));
  EXPECT_FALSE(c.state.banner);
  ASSERT_TRUE(set_banner(c, std::nullopt));  // clearing always notifies
  // The four publishes are the announcement, the broken one and both clears.
  EXPECT_EQ(take_notifications(), 4u);
}

CountdownConfig countdown(std::int64_t seconds) {
  CountdownConfig k;
  k.label = "Starting soon";
  k.duration_seconds = seconds;
  k.bg_fill = "cover";
  k.bg_color = "#000000";
  k.text_color = "#ffffff";
  k.show_progress_ring = true;
  return k;
}

TEST_F(LiveOpsTest, CountdownStartStopResume) {
  ASSERT_TRUE(start_countdown(c, countdown(300)));
  EXPECT_EQ(take_notifications(), 1u);
  ASSERT_TRUE(c.state.countdown);
  EXPECT_EQ(c.state.output_mode, OutputMode::Countdown);
  const std::string& t = c.state.countdown->target_at;
  // The target is a UTC RFC 3339 time with milliseconds, 24 characters long.
  ASSERT_EQ(t.size(), 24u) << t;
  EXPECT_EQ(t[10], 'T');
  EXPECT_EQ(t.back(), 'Z');
  // Fixed-width timestamps of this form sort in time order, so plain string comparison with the
  // current time works.
  EXPECT_GT(t, now_rfc3339());
  // Starting a countdown also stores its config as the countdownLastConfig setting, with null for
  // fields left unset.
  EXPECT_EQ(dump_json(*read_setting_json(db(), "countdownLastConfig")),
            R"({"label":"Starting soon","finishedMessage":null,"durationSeconds":300,"bgMediaId":null,)"
            R"("bgMediaType":null,"bgFill":"cover","bgColor":"#000000","textColor":"#ffffff","showProgressRing":true})");

  c.state.output_mode = OutputMode::Slide;
  resume_countdown(c);
  EXPECT_EQ(c.state.output_mode, OutputMode::Countdown);
  // Stopping drops the countdown and goes to Clear only when Countdown was showing; from Slide the
  // mode stays.
  stop_countdown(c);
  EXPECT_FALSE(c.state.countdown);
  EXPECT_EQ(c.state.output_mode, OutputMode::Clear);
  EXPECT_EQ(take_notifications(), 2u);

  resume_countdown(c);  // gone: nothing
  EXPECT_EQ(take_notifications(), 0u);
  ASSERT_TRUE(start_countdown(c, countdown(0)));
  c.state.output_mode = OutputMode::Slide;
  stop_countdown(c);  // the slide stays
  EXPECT_EQ(c.state.output_mode, OutputMode::Slide);
  stop_countdown(c);  // always notifies
  // Start, then two stops: the second stop publishes though there is no countdown left.
  EXPECT_EQ(take_notifications(), 3u);
}

TEST(CountdownTarget, EndTimeWithinTheYearsOneTo9999) {
  using namespace std::chrono;
  // now keeps 250 ms, and every accepted target keeps the same milliseconds.
  const MillisTime now(sys_days(year(2026) / March / 1).time_since_epoch() + hours(10) + minutes(15) +
                       seconds(30) + milliseconds(250));
  // Whole seconds from now to the start of year 10000; adding that lands past 9999 and is refused,
  // while one second less ends in the last second of 9999.
  const std::int64_t to_end_of_9999 = duration_cast<seconds>(
      sys_days(year(10000) / January / 1) - time_point_cast<seconds>(now)).count();
  // Seconds from now back to the start of year 1, a negative count; one second more into the past
  // is refused.
  const std::int64_t to_year_1 = duration_cast<seconds>(
      sys_days(year(1) / January / 1) - time_point_cast<seconds>(now)).count();
  const std::string too_long = "Countdown duration is too long: the countdown would end after the year 9999";
  const std::string too_far_back =
      "Countdown duration is too far below zero: the countdown would have ended before the year 1";
  struct Case {
    std::int64_t seconds;
    std::string target_or_error;
    bool ok;
  };
  const std::vector<Case> cases = {
      {300, "2026-03-01T10:20:30.250Z", true},
      {0, "2026-03-01T10:15:30.250Z", true},
      {-300, "2026-03-01T10:10:30.250Z", true},  // already finished
      {to_end_of_9999 - 1, "9999-12-31T23:59:59.250Z", true},
      {to_end_of_9999, too_long, false},
      {INT64_MAX, too_long, false},
      {to_year_1, "0001-01-01T00:00:00.250Z", true},
      {to_year_1 - 1, too_far_back, false},
      {INT64_MIN, too_far_back, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.seconds);
    auto r = countdown_target_at(k.seconds, now);
    ASSERT_EQ(static_cast<bool>(r), k.ok);
    EXPECT_EQ(k.ok ? *r : r.error().message, k.target_or_error);
  }
}

TEST_F(LiveOpsTest, CountdownThatCannotEndIsRefused) {
  c.state.output_mode = OutputMode::Slide;
  // 400000000000 seconds is about 12,700 years, past year 9999; a refused start leaves the state
  // as it was and stores no setting.
  for (std::int64_t seconds : {INT64_MAX, std::int64_t{400000000000}, INT64_MIN}) {
    LiveState before = c.state;
    auto r = start_countdown(c, countdown(seconds));
    ASSERT_FALSE(r) << seconds;
    EXPECT_EQ(r.error().message.rfind("Countdown duration is too", 0), 0u) << r.error().message;
    EXPECT_EQ(c.state, before);
  }
  EXPECT_FALSE(read_setting_json(db(), "countdownLastConfig"));
  // Thousands of years ahead is still a time that can be written.
  ASSERT_TRUE(start_countdown(c, countdown(200000000000)));
  EXPECT_EQ(c.state.countdown->target_at.substr(0, 2), "83");
  // A negative duration is a countdown that has already finished.
  ASSERT_TRUE(start_countdown(c, countdown(-60)));
  EXPECT_LT(c.state.countdown->target_at, now_rfc3339());
  // Only the two accepted starts publish.
  EXPECT_EQ(take_notifications(), 2u);
}

TEST_F(LiveOpsTest, CountdownWhoseSettingCannotBeStoredChangesNothing) {
  // Without the settings table the config cannot be stored, so start fails with the state
  // unchanged and no publish.
  sql("DROP TABLE settings");
  LiveState before = c.state;
  EXPECT_FALSE(start_countdown(c, countdown(60)));
  EXPECT_EQ(c.state, before);
  EXPECT_EQ(take_notifications(), 0u);
}

}  // namespace
}  // namespace cr::db
