/*
 * Tests the watcher pass against a scripted platform, and the pacing with a real io thread and a
 * main queue run by hand. The pass tests seed the remembered identifiers directly and queue one
 * listing for noticing a change and one for acting on it. They then check the result, the
 * placements tried in order, the remembered identifiers, and that every queued listing was used.
 */
#include "displays/monitor_watch.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

namespace cr::desktop {
namespace {

Monitor named(std::string name, std::int32_t x, std::uint32_t w, std::uint32_t h) {
  return Monitor{std::move(name), {x, 0, w, h}};
}

const Monitor kLaptop = named("eDP-1", 0, 1280, 800);
const Monitor kProjector = named("HDMI-1", 1280, 1920, 1080);
const Monitor kSide = named("DP-1", -1280, 1280, 1024);

// Hands out scripted listings, one per call; an absent listing is an error.
class FakeEnv : public MonitorWatchEnv {
 public:
  // The front is popped on each call. A nullopt entry makes list_monitors fail, and an empty queue
  // both fails the test and returns an error.
  std::deque<std::optional<std::vector<Monitor>>> listings;
  Expected<std::optional<Monitor>, std::string> primary = std::optional<Monitor>(kLaptop);
  bool output_exists = true;
  std::optional<std::int64_t> stored;
  bool fullscreen_fails = false;
  // Counts reads of the stored output choice, so tests can show when a pass never consults it.
  int setting_reads = 0;
  // Placement attempts in call order, recorded before any scripted failure, so a full-screen
  // attempt followed by a windowed one stays visible.
  std::vector<std::string> placements;

  Expected<std::vector<Monitor>, std::string> list_monitors() override {
    if (listings.empty()) ADD_FAILURE() << "unexpected listing";
    auto next = listings.empty() ? std::nullopt : listings.front();
    if (!listings.empty()) listings.pop_front();
    if (!next) return unexpected(std::string("listing failed"));
    return *next;
  }
  Expected<std::optional<Monitor>, std::string> primary_monitor() override { return primary; }
  bool output_window_exists() override { return output_exists; }
  std::optional<std::int64_t> stored_output_id() override {
    ++setting_reads;
    return stored;
  }
  Result place_output_fullscreen(const Monitor& m) override {
    // Dereferences the name, so every monitor placed in these tests must be named.
    placements.push_back("fullscreen " + *m.name);
    if (fullscreen_fails) return unexpected(std::string("no"));
    return {};
  }
  Result place_output_windowed(const Monitor& m) override {
    placements.push_back("windowed " + *m.name);
    return {};
  }

  // A pass whose change is seen in `first` and acted on with `second`.
  void script(std::vector<Monitor> first, std::vector<Monitor> second) {
    listings.push_back(std::move(first));
    listings.push_back(std::move(second));
  }
};

// Builds the state a previous pass would have left after seeing these monitors, which skips the
// first-listing pass.
MonitorWatchState remembering(const std::vector<Monitor>& monitors) {
  return MonitorWatchState{monitor_ids(monitors)};
}

TEST(MonitorWatch, FirstListingOnlyRemembered) {
  FakeEnv env;
  MonitorWatchState state;
  env.listings.push_back(std::nullopt);
  // A failed listing leaves nothing remembered, so the next success still counts as the first.
  EXPECT_EQ(watch_monitors_pass(state, env), WatchPassResult::listing_failed);
  EXPECT_FALSE(state.remembered);

  env.stored = monitor_id(kProjector);
  env.listings.push_back(std::vector{kLaptop, kProjector});
  EXPECT_EQ(watch_monitors_pass(state, env), WatchPassResult::first_listing);
  EXPECT_EQ(state.remembered, monitor_ids({kLaptop, kProjector}));
  EXPECT_TRUE(env.placements.empty());
  // The first listing is only remembered: nothing is placed, and the stored choice is not read
  // even though one is set.
  EXPECT_EQ(env.setting_reads, 0);

  env.listings.push_back(std::vector{kLaptop, kProjector});
  EXPECT_EQ(watch_monitors_pass(state, env), WatchPassResult::unchanged);
  // The empty queue shows the unchanged pass listed once; a second listing is taken only after a
  // change.
  EXPECT_TRUE(env.listings.empty());
}

TEST(MonitorWatch, Changes) {
  const Monitor projector_4k = named("HDMI-1", 1280, 3840, 2160);
  struct Case {
    const char* label;
    std::vector<Monitor> before;
    std::vector<Monitor> after;
    std::optional<std::int64_t> stored;
    WatchPassResult want;
    std::vector<std::string> want_placements;
  };
  // In "stored one not attached", 99 matches nothing, so DP-1, the first listed monitor that is
  // not the primary eDP-1, gets full screen. "three to two" ignores the stored DP-1 and uses the
  // primary, and "one to none" gets no plan from an empty listing.
  const std::vector<Case> cases = {
      {"projector attached, stored", {kLaptop}, {kLaptop, kProjector}, monitor_id(kProjector),
       WatchPassResult::placed_as_at_start, {"fullscreen HDMI-1"}},
      {"projector attached, nothing stored: as a start, not the primary", {kLaptop}, {kLaptop, kProjector},
       std::nullopt, WatchPassResult::placed_as_at_start, {"fullscreen HDMI-1"}},
      {"projector attached, stored one not attached: as for nothing stored", {kLaptop}, {kSide, kLaptop}, 99,
       WatchPassResult::placed_as_at_start, {"fullscreen DP-1"}},
      {"projector attached, the primary stored", {kLaptop}, {kLaptop, kProjector}, monitor_id(kLaptop),
       WatchPassResult::placed_as_at_start, {"fullscreen eDP-1"}},
      {"same count, resolution changed, stored new id", {kLaptop, kProjector}, {kLaptop, projector_4k},
       monitor_id(projector_4k), WatchPassResult::placed_as_at_start, {"fullscreen HDMI-1"}},
      {"same monitors reordered, stored", {kLaptop, kProjector}, {kProjector, kLaptop},
       monitor_id(kLaptop), WatchPassResult::placed_as_at_start, {"fullscreen eDP-1"}},
      {"three to two: primary", {kLaptop, kProjector, kSide}, {kLaptop, kProjector}, monitor_id(kSide),
       WatchPassResult::moved_to_primary, {"fullscreen eDP-1"}},
      {"two to one: a window on the one left", {kLaptop, kProjector}, {kLaptop}, monitor_id(kProjector),
       WatchPassResult::placed_as_at_start, {"windowed eDP-1"}},
      {"two to one, nothing stored", {kLaptop, kProjector}, {kLaptop}, std::nullopt,
       WatchPassResult::placed_as_at_start, {"windowed eDP-1"}},
      {"one to none: nothing", {kLaptop}, {}, std::nullopt, WatchPassResult::change_not_acted_on, {}},
  };
  for (const auto& c : cases) {
    FakeEnv env;
    env.stored = c.stored;
    auto state = remembering(c.before);
    // The same listing serves both to notice the change and to act on it.
    env.script(c.after, c.after);
    EXPECT_EQ(watch_monitors_pass(state, env), c.want) << c.label;
    EXPECT_EQ(env.placements, c.want_placements) << c.label;
    EXPECT_EQ(state.remembered, monitor_ids(c.after)) << c.label;
    EXPECT_TRUE(env.listings.empty()) << c.label;
  }
}

TEST(MonitorWatch, RemovalFallsBackToWindowedWhenFullScreenFails) {
  FakeEnv env;
  env.fullscreen_fails = true;
  auto state = remembering({kLaptop, kProjector, kSide});
  env.script({kLaptop, kProjector}, {kLaptop, kProjector});
  EXPECT_EQ(watch_monitors_pass(state, env), WatchPassResult::moved_to_primary);
  EXPECT_EQ(env.placements, (std::vector<std::string>{"fullscreen eDP-1", "windowed eDP-1"}));
  // The removal branch never reads the stored choice.
  EXPECT_EQ(env.setting_reads, 0);
}

TEST(MonitorWatch, SecondListingDecides) {
  // The change is seen with three monitors, but by the second listing only the
  // stored one is left beside the laptop: the output follows the second listing.
  FakeEnv env;
  env.stored = monitor_id(kSide);
  auto state = remembering({kLaptop});
  // The first listing has three monitors where one was remembered, so the count rose and the plan
  // runs on the second listing, where the stored DP-1 is attached.
  env.script({kLaptop, kProjector, kSide}, {kLaptop, kSide});
  EXPECT_EQ(watch_monitors_pass(state, env), WatchPassResult::placed_as_at_start);
  EXPECT_EQ(env.placements, std::vector<std::string>{"fullscreen DP-1"});
  // The first listing is remembered, not the second, so the next pass compares against three
  // monitors.
  EXPECT_EQ(state.remembered, monitor_ids({kLaptop, kProjector, kSide}));
}

TEST(MonitorWatch, NoPrimaryUsesFirstOfSecondListing) {
  FakeEnv env;
  // With no primary reported, primary_or_first takes DP-1, the first of the second listing, and
  // the drop from three to two puts the output there full screen.
  env.primary = std::optional<Monitor>();
  auto state = remembering({kSide, kLaptop, kProjector});
  env.script({kSide, kLaptop}, {kSide, kLaptop});
  EXPECT_EQ(watch_monitors_pass(state, env), WatchPassResult::moved_to_primary);
  EXPECT_EQ(env.placements, std::vector<std::string>{"fullscreen DP-1"});
}

TEST(MonitorWatch, ChangeHandledEvenWhenPassEndsEarly) {
  struct Case {
    const char* label;
    bool output_exists;
    bool second_listing_fails;
    bool primary_fails;
    WatchPassResult want;
  };
  const std::vector<Case> cases = {
      {"no output window", false, false, false, WatchPassResult::change_without_output},
      {"second listing fails", true, true, false, WatchPassResult::change_not_acted_on},
      {"primary fails", true, false, true, WatchPassResult::change_not_acted_on},
  };
  for (const auto& c : cases) {
    FakeEnv env;
    env.output_exists = c.output_exists;
    env.stored = monitor_id(kProjector);
    if (c.primary_fails) env.primary = unexpected(std::string("no primary"));
    auto state = remembering({kLaptop});
    env.listings.push_back(std::vector{kLaptop, kProjector});
    // Without an output window the pass ends after one listing, so a second listing is queued only
    // when it would be read.
    if (c.output_exists)
      env.listings.push_back(c.second_listing_fails ? std::nullopt
                                                    : std::optional(std::vector{kLaptop, kProjector}));
    EXPECT_EQ(watch_monitors_pass(state, env), c.want) << c.label;
    EXPECT_TRUE(env.placements.empty()) << c.label;

    // The change is remembered: the next pass with the same listing does nothing,
    // even once the output window is back.
    env.output_exists = true;
    env.listings.push_back(std::vector{kLaptop, kProjector});
    EXPECT_EQ(watch_monitors_pass(state, env), WatchPassResult::unchanged) << c.label;
    EXPECT_TRUE(env.placements.empty()) << c.label;
  }
}

TEST(MonitorWatchRhythm, APassWaitingForTheMainThreadHoldsNoIoThread) {
  using namespace std::chrono_literals;
  boost::asio::io_context io;
  auto work = boost::asio::make_work_guard(io);
  std::thread io_thread([&] { io.run(); });  // the only io thread

  // A busy main thread: what is posted to it waits here until the test runs it.
  std::mutex mu;
  std::condition_variable posted;
  std::deque<std::function<void()>> main_queue;
  // Waits up to 20 seconds for the main queue to hold exactly n tasks, and returns false on
  // timeout.
  auto queued = [&](std::size_t n) {
    std::unique_lock lock(mu);
    return posted.wait_for(lock, 20s, [&] { return main_queue.size() == n; });
  };
  auto run_queued = [&] {
    std::function<void()> task;
    {
      std::lock_guard lock(mu);
      task = std::move(main_queue.front());
      main_queue.pop_front();
    }
    task();
  };
  int passes = 0;
  run_watch_passes(
      io, 1ms,
      [&](std::function<void()> task) {
        std::lock_guard lock(mu);
        main_queue.push_back(std::move(task));
        posted.notify_all();
      },
      [&] { ++passes; });

  // The first pass is now queued for the main thread and has not run.
  ASSERT_TRUE(queued(1));
  std::promise<void> other_work;
  // This post can run only if the io thread is free while the first pass sits in the main queue.
  boost::asio::post(io, [&] { other_work.set_value(); });
  EXPECT_EQ(other_work.get_future().wait_for(20s), std::future_status::ready) << "the io thread is held";
  {
    std::lock_guard lock(mu);
    // No new wait starts before the pass has run, so exactly one pass is queued.
    EXPECT_EQ(main_queue.size(), 1u) << "a second pass before the first has run";
  }
  run_queued();
  EXPECT_EQ(passes, 1);
  // Once the pass has run, the next wait is posted, and 1 ms later a new pass is queued.
  EXPECT_TRUE(queued(1)) << "the next pass follows the first";

  // Releasing the work guard and stopping the context lets the io thread return, so the join can
  // finish.
  work.reset();
  io.stop();
  io_thread.join();
}

}  // namespace
}  // namespace cr::desktop
