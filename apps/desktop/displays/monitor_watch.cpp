/*
 * Drives the monitor watcher. A timer on the io context paces the passes and hands each one to the
 * main thread; watch_monitors_pass compares the identifiers of the current listing with the
 * remembered ones and moves the output window when they differ. A pass remembers the new listing
 * before any window work, so a change that was not acted on is not retried until the listing
 * changes again.
 */
#include "displays/monitor_watch.hpp"

#include <memory>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

namespace cr::desktop {
namespace {

struct WatchRhythm {
  boost::asio::steady_timer timer;
  std::chrono::milliseconds period;
  PostToMain post_to_main;
  std::function<void()> pass;
};

// The shared_ptr captured in each handler keeps the timer and callbacks alive between waits, and
// an error such as a cancelled wait ends the chain. The next wait is posted back to the timer's
// executor only after the pass has run on the main thread, so passes never overlap.
void wait_then_pass(const std::shared_ptr<WatchRhythm>& r) {
  r->timer.expires_after(r->period);
  r->timer.async_wait([r](const boost::system::error_code& ec) {
    if (ec) return;
    r->post_to_main([r] {
      r->pass();
      boost::asio::post(r->timer.get_executor(), [r] { wait_then_pass(r); });
    });
  });
}

}  // namespace

WatchPassResult watch_monitors_pass(MonitorWatchState& state, MonitorWatchEnv& env) {
  auto listing = env.list_monitors();
  if (!listing) return WatchPassResult::listing_failed;
  std::vector<std::int64_t> ids = monitor_ids(*listing);
  if (!state.remembered) {
    state.remembered = std::move(ids);
    return WatchPassResult::first_listing;
  }
  // Vectors compare element by element in order, so the same monitors reordered count as a change.
  if (*state.remembered == ids) return WatchPassResult::unchanged;

  // Both counts come from before the second listing is taken; the state is updated here, ahead of
  // every early return below.
  const std::size_t old_count = state.remembered->size();
  const std::size_t new_count = ids.size();
  state.remembered = std::move(ids);

  if (!env.output_window_exists()) return WatchPassResult::change_without_output;
  // A fresh listing for acting on. It may differ from the one that showed the change, and it is
  // the one that decides the placement.
  auto second = env.list_monitors();
  if (!second) return WatchPassResult::change_not_acted_on;
  auto reported = env.primary_monitor();
  if (!reported) return WatchPassResult::change_not_acted_on;
  const std::optional<Monitor> primary = primary_or_first(*second, *reported);
  if (!primary) return WatchPassResult::change_not_acted_on;

  // Example: three remembered, two listed, and two in the second listing gives full screen on the
  // primary without reading the stored choice. With only one left, the plan below gives a window
  // instead.
  if (new_count < old_count && second->size() > 1) {
    // If full screen fails, a window on the same monitor is tried, and its result is ignored.
    if (!env.place_output_fullscreen(*primary)) (void)env.place_output_windowed(*primary);
    return WatchPassResult::moved_to_primary;
  }
  // Nothing else moves a window off a monitor that was unplugged, and a
  // projector plugged in with Auto chosen is where a start puts the output.
  auto plan = plan_output_window(*second, *reported, env.stored_output_id());
  if (!plan) return WatchPassResult::change_not_acted_on;
  (void)(plan->fullscreen ? env.place_output_fullscreen(plan->monitor) : env.place_output_windowed(plan->monitor));
  return WatchPassResult::placed_as_at_start;
}

void run_watch_passes(boost::asio::io_context& io, std::chrono::milliseconds period, PostToMain post_to_main,
                      std::function<void()> pass) {
  wait_then_pass(std::make_shared<WatchRhythm>(
      WatchRhythm{boost::asio::steady_timer(io), period, std::move(post_to_main), std::move(pass)}));
}

}  // namespace cr::desktop
