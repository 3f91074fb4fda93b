#pragma once
// One pass of the monitor watcher: notices a changed monitor listing and puts
// the output window where a start would, or on the primary monitor when some
// of several went away. The platform supplies listings and window operations.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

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
  // Monitors added, as many as before, or one left: the stored monitor when
  // attached, else the first that is not the primary; a window when alone.
  placed_as_at_start,
  // Some of three or more went away: full screen on the primary.
  moved_to_primary,
};

// Everything after the wait: compare, remember, and act on the change.
WatchPassResult watch_monitors_pass(MonitorWatchState& state, MonitorWatchEnv& env);

// Runs a task on the main thread, without waiting for it.
using PostToMain = std::function<void(std::function<void()>)>;

// The watcher's rhythm, for the life of `io`: a wait of `period` on `io`, then
// `pass` handed to the main thread, where the window work belongs; the next
// wait starts once the pass has run. No io thread waits for the main thread.
void run_watch_passes(boost::asio::io_context& io, std::chrono::milliseconds period, PostToMain post_to_main,
                      std::function<void()> pass);

}  // namespace cr::desktop
