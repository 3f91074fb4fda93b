/*
 * Tests the placement arithmetic against worked monitor sizes, and the order of placement steps
 * against a FakeWindow that records each call and refuses one chosen by prefix. Each step case
 * runs on a fresh fake, so the recorded calls and the error string can be compared exactly. The
 * cases show that the refused call is still recorded and that nothing after it runs.
 */
#include "displays/placement.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

// Records the operations and fails the one named in fail_on.
class FakeWindow : public PlaceableWindow {
 public:
  std::vector<std::string> calls;
  std::string fail_on;

  Result leave_fullscreen() override { return record("leave_fullscreen"); }
  Result move_to(std::int64_t x, std::int64_t y) override {
    return record("move " + std::to_string(x) + "," + std::to_string(y));
  }
  Result resize_to(std::int64_t w, std::int64_t h) override {
    return record("resize " + std::to_string(w) + "x" + std::to_string(h));
  }
  Result enter_fullscreen(const Monitor& m) override {
    return record("enter_fullscreen on " + std::to_string(m.bounds.x) + "," + std::to_string(m.bounds.y));
  }

 private:
  Result record(std::string call) {
    // A prefix match, so fail_on "move" matches "move -1680,135"; an empty fail_on never fails.
    const bool fail = !fail_on.empty() && call.rfind(fail_on, 0) == 0;
    // Recorded before the failure is returned, so the refused call is the last entry in calls.
    calls.push_back(std::move(call));
    if (fail) return unexpected(std::string("refused: ") + fail_on);
    return {};
  }
};

Monitor at(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h) {
  return Monitor{"M", {x, y, w, h}};
}

TEST(WindowedRect, EighthOffsetThreeQuarterSize) {
  struct Case {
    Monitor monitor;
    WindowRect want;
  };
  // Third case traced: x = -1920 + 1920/8 = -1680 and y = -200 + 1080/8 = -65. For 7x3 the offsets
  // are 7/8 = 0 and 3/8 = 0, and the size is 21/4 = 5 by 9/4 = 2.
  const std::vector<Case> cases = {
      {at(0, 0, 1920, 1080), {240, 135, 1440, 810}},
      {at(0, 0, 1366, 768), {170, 96, 1024, 576}},  // 3*1366/4 = 1024.5 rounds down
      {at(-1920, -200, 1920, 1080), {-1680, -65, 1440, 810}},
      {at(0, 0, 7, 3), {0, 0, 5, 2}},
      // Sums past 32 bits stay exact.
      {at(INT32_MAX, INT32_MIN, UINT32_MAX, UINT32_MAX),
       {INT32_MAX + std::int64_t{UINT32_MAX} / 8, INT32_MIN + std::int64_t{UINT32_MAX} / 8,
        (3 * std::int64_t{UINT32_MAX}) / 4, (3 * std::int64_t{UINT32_MAX}) / 4}},
  };
  // The width is streamed with a failure so that the failing case can be told apart.
  for (const auto& c : cases) EXPECT_EQ(windowed_rect(c.monitor), c.want) << c.monitor.bounds.width;
  EXPECT_EQ(fullscreen_rect(at(-1280, 0, 1280, 800)), (WindowRect{-1280, 0, 1280, 800}));
}

TEST(Placement, StepOrderAndFirstErrorStops) {
  // The monitor lies left of the origin, so the windowed move is -1920 + 240 = -1680 across and 0
  // + 135 = 135 down.
  const Monitor m = at(-1920, 0, 1920, 1080);
  struct Case {
    const char* label;
    bool fullscreen;
    std::string fail_on;
    std::vector<std::string> want_calls;
    std::string want_error;
  };
  const std::vector<Case> cases = {
      {"windowed", false, "", {"leave_fullscreen", "move -1680,135", "resize 1440x810"}, ""},
      {"windowed, leave fails", false, "leave", {"leave_fullscreen"}, "refused: leave"},
      {"windowed, move fails", false, "move", {"leave_fullscreen", "move -1680,135"}, "refused: move"},
      {"windowed, resize fails",
       false,
       "resize",
       {"leave_fullscreen", "move -1680,135", "resize 1440x810"},
       "refused: resize"},
      // A window manager ignores moves of a full-screen window: leave it first.
      {"full screen",
       true,
       "",
       {"leave_fullscreen", "move -1920,0", "resize 1920x1080", "enter_fullscreen on -1920,0"},
       ""},
      {"full screen, leave fails", true, "leave", {"leave_fullscreen"}, "refused: leave"},
      {"full screen, move fails", true, "move", {"leave_fullscreen", "move -1920,0"}, "refused: move"},
      {"full screen, enter fails",
       true,
       "enter",
       {"leave_fullscreen", "move -1920,0", "resize 1920x1080", "enter_fullscreen on -1920,0"},
       "refused: enter"},
  };
  for (const auto& c : cases) {
    // A fresh fake for each case, so calls from one case never carry into the next.
    FakeWindow w;
    w.fail_on = c.fail_on;
    auto r = c.fullscreen ? place_fullscreen(w, m) : place_windowed(w, m);
    EXPECT_EQ(w.calls, c.want_calls) << c.label;
    // A success maps to an empty string, which is the want_error of the passing cases.
    EXPECT_EQ(r ? std::string() : r.error(), c.want_error) << c.label;
  }
}

}  // namespace
}  // namespace cr::desktop
