#pragma once
// The monitors and the output and stage windows as the display commands see
// them. The desktop program implements it over GDK and GTK; tests over fake
// monitor lists.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"
#include "cr/db/settings.hpp"
#include "displays/monitor.hpp"
#include "displays/placement.hpp"

namespace cr::desktop {

// A monitor as listed, with its work area (the desktop less its task bars).
struct ListedMonitor {
  Monitor monitor;
  db::Bounds work_area;
};

class WindowSystem {
 public:
  using Result = Expected<void, std::string>;
  virtual ~WindowSystem() = default;
  // In the system's order.
  virtual Expected<std::vector<ListedMonitor>, std::string> list_monitors() = 0;
  // None when the system reports no primary monitor.
  virtual Expected<std::optional<Monitor>, std::string> primary_monitor() = 0;
  // The window with that label, to be placed; null when there is none.
  virtual std::unique_ptr<PlaceableWindow> find_window(std::string_view label) = 0;
  // Creates, places and shows the stage window from the stored choice.
  virtual Result open_stage_window(std::optional<std::int64_t> stored_id,
                                   const std::optional<db::DisplayRecord>& stored_record) = 0;
};

// The monitors alone, in listing order.
std::vector<Monitor> plain_monitors(const std::vector<ListedMonitor>& listed);

}  // namespace cr::desktop
