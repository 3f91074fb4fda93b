/*
 * Builds the controller and passes change notifications to a hub that may be attached later,
 * across threads. The notifier made by make_notify_hub drops states until a HubCell is filled, and
 * the cell accepts only its first hub.
 */
#include "cr/db/controller/engine.hpp"

#include "cr/db/settings.hpp"

namespace cr::db {

Controller new_controller(Connection connection, ChangeNotifier on_change) {
  Controller c;
  c.connection = std::move(connection);
  c.on_change = std::move(on_change);
  // The clock settings are read once, at construction. The tests show that an unreadable value
  // gives these defaults.
  c.state.clock.enabled = get_setting_bool(c.db(), "clockEnabled", false);
  c.state.clock.position = get_setting_string(c.db(), "clockPosition", "bottom-right");
  return c;
}

bool HubCell::fill(std::shared_ptr<LiveStateSink> hub) {
  std::lock_guard lock(mutex_);
  if (hub_) return false;
  hub_ = std::move(hub);
  return true;
}

std::shared_ptr<LiveStateSink> HubCell::get() const {
  std::lock_guard lock(mutex_);
  return hub_;
}

ChangeNotifier make_notify_hub(std::shared_ptr<HubCell> hub_cell) {
  return [cell = std::move(hub_cell)](const LiveState& state) {
    // The cell's own lock is released before the hub runs.
    if (auto hub = cell->get()) hub->broadcast_state(state);
  };
}

std::optional<ScheduleItemView> clone_item_view(const Controller& c, std::int64_t position) {
  // The negative check comes first, so the unsigned comparison only has to catch positions past
  // the end; with two items, position 2 gives none.
  if (position < 0 || static_cast<std::uint64_t>(position) >= c.state.schedule.size()) return std::nullopt;
  return c.state.schedule[static_cast<std::size_t>(position)];
}

}  // namespace cr::db
