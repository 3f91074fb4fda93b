/*
 * Tests the controller's start-up state, the clock settings it reads, the output mode texts, the
 * notify hub and its cell, the bounds of clone_item_view, with_error_text, and the shared engine's
 * guard. The hub tests use a sink that records the revision of every state it receives. One test
 * fills the cell from eight threads at once and checks that exactly one fill wins.
 */
#include "cr/db/controller/engine.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "cr/db/settings.hpp"
#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

class EngineTest : public testing::StoreTest {
 protected:
  // Moves the fixture's connection into the controller, so each test can make at most one
  // controller.
  Controller make(ChangeNotifier n = {}) { return new_controller(std::move(conn), std::move(n)); }
};

TEST_F(EngineTest, FreshControllerHasTheStartUpState) {
  Controller c = make();
  const LiveState& s = c.state;
  EXPECT_EQ(s.rev, 0);
  EXPECT_FALSE(s.schedule_id);
  EXPECT_TRUE(s.schedule.empty());
  EXPECT_EQ(s.active_item_index, 0);
  EXPECT_EQ(s.current_slide_index, 0);
  EXPECT_EQ(s.preview_item_index, 0);
  EXPECT_EQ(s.output_mode, OutputMode::Clear);
  EXPECT_TRUE(s.active_slides.empty());
  EXPECT_TRUE(s.preview_slides.empty());
  EXPECT_FALSE(s.logo_url);
  EXPECT_FALSE(s.stage_message);
  EXPECT_FALSE(s.banner);
  EXPECT_FALSE(s.countdown);
  EXPECT_EQ(s.clock, (ClockConfig{false, "bottom-right"}));
  EXPECT_NE(c.db(), nullptr);
}

TEST_F(EngineTest, ControllerReadsTheClockSettings) {
  ASSERT_TRUE(set_setting_bool(db(), "clockEnabled", true));
  ASSERT_TRUE(set_setting_string(db(), "clockPosition", "top-left"));
  Controller c = make();
  EXPECT_EQ(c.state.clock, (ClockConfig{true, "top-left"}));
}

TEST_F(EngineTest, UnreadableClockSettingsGiveTheDefaults) {
  // A JSON string where a boolean is expected, and a number where a text is expected, both fall
  // back to the defaults.
  ASSERT_TRUE(set_setting_raw(db(), "clockEnabled", "\"yes\""));
  ASSERT_TRUE(set_setting_raw(db(), "clockPosition", "42"));
  Controller c = make();
  EXPECT_EQ(c.state.clock, (ClockConfig{false, "bottom-right"}));
}

TEST(OutputModeText, RoundTripsEveryMode) {
  for (auto m : {OutputMode::Slide, OutputMode::Logo, OutputMode::Blank, OutputMode::Clear, OutputMode::Countdown})
    EXPECT_EQ(output_mode_from_text(output_mode_text(m)), m);
  EXPECT_EQ(output_mode_text(OutputMode::Blank), "blank");
  // Mode texts are case-sensitive, and only exact names parse.
  EXPECT_FALSE(output_mode_from_text("Slide"));
  EXPECT_FALSE(output_mode_from_text("black"));
}

struct RecordingSink : LiveStateSink {
  std::vector<std::int64_t> revs;
  void broadcast_state(const LiveState& s) override { revs.push_back(s.rev); }
};

TEST(NotifyHub, DoesNothingUntilTheCellIsFilledThenReachesTheFirstHubOnly) {
  auto cell = std::make_shared<HubCell>();
  ChangeNotifier notify = make_notify_hub(cell);
  LiveState s;
  s.rev = 1;
  notify(s);  // before the server runs: nobody hears it

  auto first = std::make_shared<RecordingSink>();
  auto second = std::make_shared<RecordingSink>();
  EXPECT_TRUE(cell->fill(first));
  EXPECT_FALSE(cell->fill(second));
  s.rev = 2;
  notify(s);
  EXPECT_EQ(first->revs, (std::vector<std::int64_t>{2}));
  // The second sink hears nothing because its fill was refused.
  EXPECT_TRUE(second->revs.empty());
}

TEST(NotifyHub, ConcurrentFillsLeaveExactlyOneHub) {
  auto cell = std::make_shared<HubCell>();
  std::vector<std::shared_ptr<RecordingSink>> sinks(8);
  std::vector<std::thread> threads;
  std::atomic<int> wins{0};
  for (auto& s : sinks) {
    s = std::make_shared<RecordingSink>();
    // Each thread captures its own sink by value, and the shared cell and counter by reference.
    threads.emplace_back([&, s] { if (cell->fill(s)) ++wins; });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(wins.load(), 1);
  EXPECT_NE(cell->get(), nullptr);
}

TEST_F(EngineTest, CloneItemViewComparesThePositionAsUnsigned) {
  Controller c = make();
  for (const char* id : {"a", "b"}) {
    ScheduleItemView v;
    v.id = id;
    c.state.schedule.push_back(v);
  }
  struct Case { std::int64_t pos; std::optional<std::string> id; };
  for (const Case& k : {Case{0, "a"}, Case{1, "b"}, Case{2, std::nullopt}, Case{-1, std::nullopt},
                        Case{INT64_MIN, std::nullopt}}) {
    auto v = clone_item_view(c, k.pos);
    EXPECT_EQ(v ? std::optional(v->id) : std::nullopt, k.id) << k.pos;
  }
}

TEST(WithErrorText, GivesTheStoreMessageAsTheText) {
  auto bad = with_error_text(StoreResult<int>(wrapped_error("payload is not JSON")));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "payload is not JSON");
  auto good = with_error_text(StoreResult<int>(7));
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 7);
  // A void result keeps the error text as well.
  EXPECT_EQ(with_error_text(StoreResult<void>(no_row_error())).error(), "Query returned no rows");
  EXPECT_TRUE(with_error_text(StoreResult<void>()));
}

TEST_F(EngineTest, SharedEngineGuardGivesTheController) {
  SharedEngine e = make_shared_engine(Engine{make(), dir / "media"});
  {
    auto g = e->lock();
    // The guard gives mutable access, and the change outlasts the guard.
    g.controller().state.rev = 5;
  }
  EXPECT_EQ(e->lock().controller().state.rev, 5);
  // The guard's operator-> reaches the Engine itself, here its media folder.
  EXPECT_EQ(e->lock()->media_folder, dir / "media");
}

}  // namespace
}  // namespace cr::db
