// The live state of a new Controller over a real store, as every client first sees it.
#include <gtest/gtest.h>

#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/store.hpp"
#include "cr/server/live_json.hpp"
#include "testing/build_paths.hpp"
#include "testing/temp_dir.hpp"

namespace cr::server {
namespace {

// Each controller() call opens the same store file in the temp dir, so successive controllers in
// one test share data.
class StartUpStateJson : public ::testing::Test {
 protected:
  db::Controller controller() {
    auto c = db::open_store(dir.path() / "cantoradiant.db", testing::source_dir() / "resources" / "drizzle");
    // EXPECT rather than ASSERT, since the helper has to return a value; the store's error message
    // is shown on failure.
    EXPECT_TRUE(c) << c.error().message;
    return db::new_controller(std::move(c).value(), {});
  }
  testing::TempDir dir;
};

// A fresh controller with no schedule starts at rev 0 with every index at 0 and the output
// cleared.
TEST_F(StartUpStateJson, FreshControllerIsTheStartUpState) {
  db::Controller c = controller();
  EXPECT_EQ(state_message_json(c.state),
            R"({"t":"state","state":{"rev":0,"scheduleId":null,"schedule":[],"activeItemIndex":0,)"
            R"("currentSlideIndex":0,"outputMode":"clear","activeSlides":[],"previewSlides":[],)"
            R"("previewItemIndex":0,"logoUrl":null,"stageMessage":null,"banner":null,)"
            R"("clock":{"enabled":false,"position":"bottom-right"},"countdown":null}})");
}

TEST_F(StartUpStateJson, OpeningTheLatestScheduleKeepsIndexesOnlyWithRows) {
  db::Controller c = controller();
  ASSERT_TRUE(db::set_setting_bool(c.db(), "clockEnabled", true));
  // The controller is rebuilt over the same connection, so the new state picks up the clockEnabled
  // setting just written.
  c = db::new_controller(std::move(c.connection), {});
  // A schedule row with no items.
  ASSERT_TRUE(db::execute(c.db(), "INSERT INTO schedules (id, name, created_at, updated_at) VALUES ('s', 'S', 'x', 'x')"));
  // Opening a schedule that has no items moves rev from 0 to 1 and sets all three indexes to -1.
  ASSERT_TRUE(db::open_latest_schedule(c));
  EXPECT_EQ(state_message_json(c.state),
            R"({"t":"state","state":{"rev":1,"scheduleId":"s","schedule":[],"activeItemIndex":-1,)"
            R"("currentSlideIndex":-1,"outputMode":"clear","activeSlides":[],"previewSlides":[],)"
            R"("previewItemIndex":-1,"logoUrl":null,"stageMessage":null,"banner":null,)"
            R"("clock":{"enabled":true,"position":"bottom-right"},"countdown":null}})");

  ASSERT_TRUE(db::execute(c.db(), "INSERT INTO schedule_items (id, schedule_id, position) VALUES ('i', 's', 0)"));
  // With one item row, the indexes become 0 and the item shows up as blank with the title "(empty
  // item)"; find checks only this part, not the whole state.
  c = db::new_controller(std::move(c.connection), {});  // the next start, now with a row
  ASSERT_TRUE(db::open_latest_schedule(c));
  const std::string text = state_message_json(c.state);
  EXPECT_NE(text.find(R"j("rev":1,"scheduleId":"s","schedule":[{"id":"i","position":0.0,"type":"blank",)j"
                      R"j("title":"(empty item)","slideCount":0}],"activeItemIndex":0,"currentSlideIndex":0,)j"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace cr::server
