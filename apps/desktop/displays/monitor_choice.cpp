/*
 * Picks the monitor for the output and stage windows from a listing, a reported primary and stored
 * choices. A stored identifier is matched against monitor_id of each listed monitor, and a stored
 * record through display_record_matches; either lookup takes the first listed hit. The plan_
 * functions reject an empty listing first and then let primary_or_first supply the primary that
 * the choosers need, so every optional they dereference holds a value.
 */
#include "displays/monitor.hpp"

namespace cr::desktop {
namespace {

// Linear scan: when two listed monitors share an identifier, the first listed wins. A null return
// means the stored monitor is not attached.
const Monitor* find_by_id(const std::vector<Monitor>& monitors, std::int64_t id) {
  for (const auto& m : monitors)
    if (monitor_id(m) == id) return &m;
  return nullptr;
}

const Monitor* find_by_record(const std::vector<Monitor>& monitors, const db::DisplayRecord& record) {
  for (const auto& m : monitors)
    if (display_record_matches(m, record)) return &m;
  return nullptr;
}

}  // namespace

// An unnamed monitor never matches, not even a record with an empty name. Names compare byte for
// byte, so "DP-1" followed by a NUL differs from "DP-1".
bool display_record_matches(const Monitor& monitor, const db::DisplayRecord& record) {
  return monitor.name && *monitor.name == record.name && monitor.bounds == record.bounds;
}

std::optional<Monitor> primary_or_first(const std::vector<Monitor>& monitors,
                                        const std::optional<Monitor>& primary) {
  if (primary) return primary;
  if (monitors.empty()) return std::nullopt;
  return monitors.front();
}

std::optional<Monitor> choose_monitor(const std::vector<Monitor>& monitors, const Monitor& primary,
                                      std::optional<std::int64_t> stored_id) {
  if (monitors.empty()) return std::nullopt;
  // A stored identifier that is attached wins, even when it is the primary itself.
  if (stored_id)
    if (const Monitor* m = find_by_id(monitors, *stored_id)) return *m;
  // Monitors are compared by identifier, so a listed copy of the primary is skipped too. With
  // {eDP-1, HDMI-1} and eDP-1 as primary, the loop returns HDMI-1. When every listed monitor
  // equals the primary, the front is returned.
  const std::int64_t primary_id = monitor_id(primary);
  for (const auto& m : monitors)
    if (monitor_id(m) != primary_id) return m;
  return monitors.front();
}

Monitor choose_stage_monitor(const std::vector<Monitor>& monitors, const Monitor& primary,
                             std::optional<std::int64_t> stored_id,
                             const std::optional<db::DisplayRecord>& stored_record) {
  // Once an identifier is stored, it alone decides: if it matches nothing, the primary is used and
  // the stored record is never consulted.
  if (stored_id) {
    const Monitor* m = find_by_id(monitors, *stored_id);
    return m ? *m : primary;
  }
  if (stored_record)
    if (const Monitor* m = find_by_record(monitors, *stored_record)) return *m;
  return primary;
}

Monitor choose_moved_stage_monitor(const std::vector<Monitor>& monitors, const Monitor& primary,
                                   std::optional<std::int64_t> stored_id,
                                   const std::optional<db::DisplayRecord>& stored_record) {
  // Unlike opening, a stored identifier that matches nothing falls through to the record, which
  // can find the monitor again by its name and bounds.
  if (stored_id)
    if (const Monitor* m = find_by_id(monitors, *stored_id)) return *m;
  if (stored_record)
    if (const Monitor* m = find_by_record(monitors, *stored_record)) return *m;
  return primary;
}

Expected<OutputPlacement, std::string> plan_output_window(const std::vector<Monitor>& monitors,
                                                          const std::optional<Monitor>& primary,
                                                          std::optional<std::int64_t> stored_id) {
  if (monitors.empty()) return unexpected(std::string(kNoMonitorsForOutput));
  // The primary may be missing from the listing; it is still the monitor the output tries to
  // avoid.
  const Monitor base = *primary_or_first(monitors, primary);
  // Full screen only with two or more monitors listed; a lone monitor gets a window, whichever
  // monitor is chosen.
  return OutputPlacement{*choose_monitor(monitors, base, stored_id), monitors.size() > 1};
}

Expected<Monitor, std::string> plan_stage_window(const std::vector<Monitor>& monitors,
                                                 const std::optional<Monitor>& primary,
                                                 std::optional<std::int64_t> stored_id,
                                                 const std::optional<db::DisplayRecord>& stored_record) {
  if (monitors.empty()) return unexpected(std::string(kNoMonitorsForStage));
  return choose_stage_monitor(monitors, *primary_or_first(monitors, primary), stored_id, stored_record);
}

Expected<Monitor, std::string> plan_moved_stage_window(const std::vector<Monitor>& monitors,
                                                       const std::optional<Monitor>& primary,
                                                       std::optional<std::int64_t> stored_id,
                                                       const std::optional<db::DisplayRecord>& stored_record) {
  if (monitors.empty()) return unexpected(std::string(kNoMonitorsForStage));
  return choose_moved_stage_monitor(monitors, *primary_or_first(monitors, primary), stored_id, stored_record);
}

}  // namespace cr::desktop
