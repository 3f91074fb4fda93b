#pragma once
// One pass of the monitor watcher: notices a changed monitor listing and moves
// the output window when a projector with the stored choice arrives or when
// monitors go away. The platform supplies listings and window operations.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cr/common/expected.hpp"
#include "displays/monitor.hpp"

namespace cr::desktop {

// Identifiers of the last listing, in listing order; none before the first.
struct MonitorWatchState {
  std::optional<std::vector<std::int64_t>> remembered;
};

class MonitorWatchEnv {
 public:
  using Result = Expected<void, std::string>;
  virtual ~MonitorWatchEnv() = default;
  virtual Expected<std::vector<Monitor>, std::string> list_monitors() = 0;
  // None when the system reports no primary monitor.
  virtual Expected<std::optional<Monitor>, std::string> primary_monitor() = 0;
  virtual bool output_window_exists() = 0;
  // "displays.main", read under the engine lock and released before returning.
  virtual std::optional<std::int64_t> stored_output_id() = 0;
  virtual Result place_output_fullscreen(const Monitor& monitor) = 0;
  virtual Result place_output_windowed(const Monitor& monitor) = 0;
};

// What a pass did, for the caller's curiosity and for tests.
enum class WatchPassResult {
  listing_failed,
  first_listing,
  unchanged,
  change_without_output,
  change_not_acted_on,
  moved_to_stored,
  moved_to_primary,
};

// Everything after the wait: compare, remember, and act on the change.
WatchPassResult watch_monitors_pass(MonitorWatchState& state, MonitorWatchEnv& env);

}  // namespace cr::desktop
