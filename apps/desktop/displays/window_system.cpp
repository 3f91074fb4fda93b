/*
 * Strips the work areas from listed monitors, keeping their listing order.
 */
#include "displays/window_system.hpp"

namespace cr::desktop {

std::vector<Monitor> plain_monitors(const std::vector<ListedMonitor>& listed) {
  std::vector<Monitor> out;
  out.reserve(listed.size());
  for (const auto& m : listed) out.push_back(m.monitor);
  return out;
}

}  // namespace cr::desktop
