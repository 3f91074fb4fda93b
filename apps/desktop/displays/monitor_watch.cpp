#include "displays/monitor_watch.hpp"

namespace cr::desktop {

WatchPassResult watch_monitors_pass(MonitorWatchState& state, MonitorWatchEnv& env) {
  auto listing = env.list_monitors();
  if (!listing) return WatchPassResult::listing_failed;
  std::vector<std::int64_t> ids = monitor_ids(*listing);
  if (!state.remembered) {
    state.remembered = std::move(ids);
    return WatchPassResult::first_listing;
  }
  if (*state.remembered == ids) return WatchPassResult::unchanged;

  const std::size_t old_count = state.remembered->size();
  const std::size_t new_count = ids.size();
  state.remembered = std::move(ids);

  if (!env.output_window_exists()) return WatchPassResult::change_without_output;
  auto second = env.list_monitors();
  if (!second) return WatchPassResult::change_not_acted_on;
  auto reported = env.primary_monitor();
  if (!reported) return WatchPassResult::change_not_acted_on;
  const std::optional<Monitor> primary = primary_or_first(*second, *reported);
  if (!primary) return WatchPassResult::change_not_acted_on;

  if (new_count >= old_count) {
    const auto stored = env.stored_output_id();
    if (!stored) return WatchPassResult::change_not_acted_on;
    for (const auto& m : *second) {
      if (monitor_id(m) != *stored) continue;
      (void)env.place_output_fullscreen(m);
      return WatchPassResult::moved_to_stored;
    }
    return WatchPassResult::change_not_acted_on;
  }
  if (second->size() <= 1) return WatchPassResult::change_not_acted_on;
  if (!env.place_output_fullscreen(*primary)) (void)env.place_output_windowed(*primary);
  return WatchPassResult::moved_to_primary;
}

}  // namespace cr::desktop
