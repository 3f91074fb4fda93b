/*
 * Checks the identifier, record matching and monitor choice rules with small fixed monitors. The
 * identifier tests pin known values, show that each field changes the result, and walk name
 * lengths across hash block boundaries. The choice tests give one case per rule and compare whole
 * Monitor values.
 */
#include "displays/monitor.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

Monitor named(std::string name, std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h) {
  return Monitor{std::move(name), {x, y, w, h}};
}
Monitor unnamed(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h) {
  return Monitor{std::nullopt, {x, y, w, h}};
}

TEST(MonitorId, KnownValues) {
  // The pinned values catch any change to the byte layout or the hash, which would stop stored
  // identifiers from matching the same monitor.
  EXPECT_EQ(monitor_id(named("\\\\.\\DISPLAY1", 0, 0, 1920, 1080)), 6019882447195252039LL);
  EXPECT_EQ(monitor_id(unnamed(0, 0, 1920, 1080)), -3993457099816534198LL);
}

TEST(MonitorId, EveryFieldCounts) {
  const Monitor base = named("HDMI-1", 0, 0, 1920, 1080);
  // Each entry differs from base in exactly one field, including an empty name against no name,
  // and a negative x.
  const std::vector<Monitor> others = {
      named("HDMI-2", 0, 0, 1920, 1080),  named("HDMI-1", 1, 0, 1920, 1080),
      named("HDMI-1", 0, 1, 1920, 1080),  named("HDMI-1", 0, 0, 1921, 1080),
      named("HDMI-1", 0, 0, 1920, 1081),  named("", 0, 0, 1920, 1080),
      unnamed(0, 0, 1920, 1080),          named("HDMI-1", -1920, 0, 1920, 1080),
      // Width and height swapped must not collide.
      named("HDMI-1", 0, 0, 1080, 1920),
  };
  for (const auto& m : others) EXPECT_NE(monitor_id(m), monitor_id(base)) << m.bounds.x;
  EXPECT_EQ(monitor_id(base), monitor_id(named("HDMI-1", 0, 0, 1920, 1080)));
}

TEST(MonitorId, LongNamesCrossBlockBoundaries) {
  // Names of 0..20 bytes put the tail at every offset of the 8-byte blocks.
  std::vector<std::int64_t> seen;
  // The hashed input is 8 + n + 1 + 16 bytes, so over n = 0..20 the leftover tail takes every
  // length from 0 to 7. For example, n = 0 gives 25 bytes with one leftover, and n = 7 gives 32
  // bytes with none.
  for (int n = 0; n <= 20; ++n) {
    const std::int64_t id = monitor_id(named(std::string(static_cast<std::size_t>(n), 'a'), 0, 0, 800, 600));
    for (auto s : seen) EXPECT_NE(s, id) << n;
    seen.push_back(id);
  }
}

TEST(DisplayRecordMatches, Cases) {
  const db::DisplayRecord rec{"DP-1", {-1280, 0, 1280, 800}};
  struct Case {
    const char* label;
    Monitor monitor;
    bool want;
  };
  // Each case changes one property. The prefix and trailing-NUL cases show that the whole name
  // must match, length included.
  const std::vector<Case> cases = {
      {"same", named("DP-1", -1280, 0, 1280, 800), true},
      {"other name", named("DP-2", -1280, 0, 1280, 800), false},
      {"name prefix", named("DP-", -1280, 0, 1280, 800), false},
      {"name with trailing NUL", named(std::string("DP-1\0", 5), -1280, 0, 1280, 800), false},
      {"moved", named("DP-1", 0, 0, 1280, 800), false},
      {"resized", named("DP-1", -1280, 0, 1920, 800), false},
      {"unnamed", unnamed(-1280, 0, 1280, 800), false},
  };
  for (const auto& c : cases) EXPECT_EQ(display_record_matches(c.monitor, rec), c.want) << c.label;
  // An absent name does not match an empty recorded name.
  EXPECT_FALSE(display_record_matches(unnamed(0, 0, 1, 1), db::DisplayRecord{"", {0, 0, 1, 1}}));
}

// Laptop at the origin, projector to its right, side monitor to its left at a negative x; the
// laptop serves as primary in most cases.
const Monitor kLaptop = named("eDP-1", 0, 0, 1920, 1200);
const Monitor kProjector = named("HDMI-1", 1920, 0, 1920, 1080);
const Monitor kSide = named("DP-1", -1280, 0, 1280, 1024);

TEST(ChooseMonitor, Rules) {
  struct Case {
    const char* label;
    std::vector<Monitor> list;
    Monitor primary;
    std::optional<std::int64_t> stored;
    Monitor want;
  };
  // With nothing stored, the output avoids the primary wherever it is listed. A listed stored
  // identifier wins even when it is the primary, and the stored 42 is expected to match none of
  // these monitors.
  const std::vector<Case> cases = {
      {"one monitor", {kLaptop}, kLaptop, std::nullopt, kLaptop},
      {"two, nothing stored: not the primary", {kLaptop, kProjector}, kLaptop, std::nullopt, kProjector},
      {"primary listed second", {kProjector, kLaptop}, kLaptop, std::nullopt, kProjector},
      {"stored primary", {kLaptop, kProjector}, kLaptop, monitor_id(kLaptop), kLaptop},
      {"stored matches nothing", {kLaptop, kProjector}, kLaptop, 42, kProjector},
      {"three, stored third", {kLaptop, kProjector, kSide}, kLaptop, monitor_id(kSide), kSide},
      {"three, nothing stored: first non-primary", {kLaptop, kProjector, kSide}, kLaptop, std::nullopt,
       kProjector},
      {"primary not listed", {kProjector, kSide}, kLaptop, std::nullopt, kProjector},
      {"all equal to the primary", {kLaptop, kLaptop}, kLaptop, std::nullopt, kLaptop},
  };
  for (const auto& c : cases) EXPECT_EQ(choose_monitor(c.list, c.primary, c.stored), c.want) << c.label;
  // An empty listing yields no monitor.
  EXPECT_EQ(choose_monitor({}, kLaptop, std::nullopt), std::nullopt);
}

TEST(ChooseStageMonitor, OpeningAndMovingRules) {
  const db::DisplayRecord side_record{"DP-1", kSide.bounds};
  const std::vector<Monitor> three = {kLaptop, kProjector, kSide};
  struct Case {
    const char* label;
    std::optional<std::int64_t> stored;
    std::optional<db::DisplayRecord> record;
    Monitor opened;  // choose_stage_monitor
    Monitor moved;   // choose_moved_stage_monitor
  };
  // The stored 7 is expected to match none of the three monitors. That case shows the one
  // difference between the two choosers: opening then uses the primary, while a move falls back to
  // the record.
  const std::vector<Case> cases = {
      {"nothing stored: primary", std::nullopt, std::nullopt, kLaptop, kLaptop},
      {"stored id", monitor_id(kProjector), side_record, kProjector, kProjector},
      {"stored id matching nothing: opening ignores the record, a move uses it", 7, side_record, kLaptop, kSide},
      {"stored id and record matching nothing", 7, db::DisplayRecord{"DP-9", kSide.bounds}, kLaptop, kLaptop},
      {"record only", std::nullopt, side_record, kSide, kSide},
      {"record matching nothing", std::nullopt, db::DisplayRecord{"DP-9", kSide.bounds}, kLaptop, kLaptop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(choose_stage_monitor(three, kLaptop, c.stored, c.record), c.opened);
    EXPECT_EQ(choose_moved_stage_monitor(three, kLaptop, c.stored, c.record), c.moved);
  }
}

TEST(PlanWindows, NoMonitors) {
  auto out = plan_output_window({}, std::nullopt, std::nullopt);
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error(), "no monitors available for the output window");
  // Even with a primary, a stored identifier and a record, an empty listing is an error, and both
  // stage plans give the same message.
  auto stage = plan_stage_window({}, kLaptop, 1, db::DisplayRecord{"x", {}});
  ASSERT_FALSE(stage);
  EXPECT_EQ(stage.error(), "no monitors available for the stage window");
  auto moved = plan_moved_stage_window({}, kLaptop, 1, db::DisplayRecord{"x", {}});
  ASSERT_FALSE(moved);
  EXPECT_EQ(moved.error(), "no monitors available for the stage window");
}

TEST(PlanWindows, OutputFullScreenOnlyWithTwoOrMore) {
  auto one = plan_output_window({kLaptop}, kLaptop, std::nullopt);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->monitor, kLaptop);
  EXPECT_FALSE(one->fullscreen);

  auto two = plan_output_window({kLaptop, kProjector}, kLaptop, std::nullopt);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->monitor, kProjector);
  EXPECT_TRUE(two->fullscreen);
}

TEST(PlanWindows, NoPrimaryReportedMeansFirstListed) {
  // Without a primary the first listed stands in, so the output avoids it.
  auto out = plan_output_window({kSide, kLaptop}, std::nullopt, std::nullopt);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->monitor, kLaptop);
  // With nothing stored, the stage window opens on kSide, the first listed, which serves as
  // primary, while the output went to kLaptop.
  auto stage = plan_stage_window({kSide, kLaptop}, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(stage);
  EXPECT_EQ(*stage, kSide);
}

TEST(PlanWindows, UnnamedMonitorsStillChosenById) {
  const Monitor a = unnamed(0, 0, 1024, 768);
  const Monitor b = unnamed(1024, 0, 1024, 768);
  // Unnamed monitors still get distinct identifiers from their bounds, so the stored identifier of
  // a finds a, even though a is the primary.
  auto out = plan_output_window({a, b}, a, monitor_id(a));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->monitor, a);
  // An unnamed monitor never matches a stored record.
  auto stage = plan_stage_window({a, b}, a, std::nullopt, db::DisplayRecord{"", b.bounds});
  ASSERT_TRUE(stage);
  // The record names b's bounds, yet the result is the primary a.
  EXPECT_EQ(*stage, a);
}

}  // namespace
}  // namespace cr::desktop
