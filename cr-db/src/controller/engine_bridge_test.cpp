/*
 * Tests the engine bridge and the media lookups against a controller fixture that is moved into a
 * shared engine. They check that bridge calls reach the controller and raise its revision. They
 * also check that a failing store read comes back as its error text without touching the live
 * state, and that the media lookups treat missing assets and dropped tables as absent.
 */
#include <gtest/gtest.h>

#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "testing/controller_fixture.hpp"

namespace cr::db {
namespace {

class EngineBridgeTest : public testing::ControllerTest {
 protected:
  // Moves the fixture's controller into a shared engine.
  SharedEngine share() { return make_shared_engine(Engine{std::move(c), dir / "media"}); }
};

TEST_F(EngineBridgeTest, OperationsReachTheController) {
  announcements_schedule({"a", "b"});
  ASSERT_TRUE(open_latest_schedule(c));
  take_notifications();
  SharedEngine engine = share();
  auto bridge = make_engine_bridge(engine);

  LiveState snap = bridge->snapshot();
  // Opening the schedule left revision 1; the notifications it produced were cleared before
  // counting.
  EXPECT_EQ(snap.rev, 1);
  EXPECT_EQ(snap.schedule.size(), 2u);

  ASSERT_TRUE(bridge->go_live(1, 0));
  ASSERT_TRUE(bridge->live_next());  // one-slide deck: nothing
  ASSERT_TRUE(bridge->live_prev());
  bridge->set_output_mode(OutputMode::Logo);
  bridge->set_output_mode(LiveOnly{});
  LiveState now = bridge->snapshot();
  // Three published changes after revision 1 give revision 4, which matches the three
  // notifications recorded.
  EXPECT_EQ(now.rev, 4);
  EXPECT_EQ(now.active_item_index, 1);
  // Choosing LiveOnly after Logo brings the output back to the slide.
  EXPECT_EQ(now.output_mode, OutputMode::Slide);
  EXPECT_EQ(notified.size(), 3u);
  EXPECT_EQ(snap.rev, 1) << "a snapshot is a copy";
}

TEST_F(EngineBridgeTest, StoreErrorsComeBackAsText) {
  announcements_schedule({"a"});
  ASSERT_TRUE(open_latest_schedule(c));
  // Dropping the themes table makes the deck build fail while going live.
  sql("DROP TABLE themes");
  SharedEngine engine = share();
  auto bridge = make_engine_bridge(engine);
  LiveState before = bridge->snapshot();
  auto r = bridge->go_live(0, 0);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "no such table: themes");
  EXPECT_EQ(bridge->snapshot(), before);
}

TEST_F(EngineBridgeTest, MediaLookups) {
  add_media("with", "image", true);
  add_media("without", "video", false);
  SharedEngine engine = share();
  auto has_thumbnail = make_media_has_thumbnail(engine);
  auto path_by_id = make_media_path_by_id(engine);
  EXPECT_TRUE(has_thumbnail("with"));
  EXPECT_FALSE(has_thumbnail("without"));
  EXPECT_FALSE(has_thumbnail("missing"));
  EXPECT_EQ(path_by_id("without"), "/media/without");
  EXPECT_FALSE(path_by_id("missing"));
  {
    auto g = engine->lock();
    // The guard is scoped so that the lookups below can take the lock again.
    ASSERT_TRUE(execute(g.controller().db(), "DROP TABLE media_assets"));
  }
  EXPECT_FALSE(has_thumbnail("with")) << "a failing read counts as no asset";
  EXPECT_FALSE(path_by_id("with"));
}

}  // namespace
}  // namespace cr::db
