#pragma once
// Attached monitors as plain values, their identifiers, and the choice of the
// monitor for the output and stage windows. All sizes are physical pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"
#include "cr/db/settings.hpp"

namespace cr::desktop {

struct Monitor {
  std::optional<std::string> name;
  db::Bounds bounds;
  bool operator==(const Monitor&) const = default;
};

inline constexpr std::string_view kNoMonitorsForOutput = "no monitors available for the output window";
inline constexpr std::string_view kNoMonitorsForStage = "no monitors available for the stage window";

// SipHash-1-3 (zero keys) over: 8 bytes LE name flag; the name's bytes and 0xFF
// when named; x, y as LE int32; width, height as LE uint32.
std::int64_t monitor_id(const Monitor& monitor);

std::vector<std::int64_t> monitor_ids(const std::vector<Monitor>& monitors);

// Same name byte for byte and same bounds; an unnamed monitor matches nothing.
bool display_record_matches(const Monitor& monitor, const db::DisplayRecord& record);

// The primary monitor, or the first listed when the system reports none;
// none only for an empty list.
std::optional<Monitor> primary_or_first(const std::vector<Monitor>& monitors,
                                        const std::optional<Monitor>& primary);

// The stored monitor when listed, else the first that is not the primary, else
// the first; none only for an empty list.
std::optional<Monitor> choose_monitor(const std::vector<Monitor>& monitors, const Monitor& primary,
                                      std::optional<std::int64_t> stored_id);

// The stage window's monitor: the stored identifier decides when there is one
// (the record is then ignored), else the stored record, else the primary.
Monitor choose_stage_monitor(const std::vector<Monitor>& monitors, const Monitor& primary,
                             std::optional<std::int64_t> stored_id,
                             const std::optional<db::DisplayRecord>& stored_record);

struct OutputPlacement {
  Monitor monitor;
  bool fullscreen = false;  // a window when only one monitor is attached
};

// Where the output window goes, from the listing and the reported primary.
Expected<OutputPlacement, std::string> plan_output_window(const std::vector<Monitor>& monitors,
                                                          const std::optional<Monitor>& primary,
                                                          std::optional<std::int64_t> stored_id);

// The monitor an open stage window moves to when the operator picks one: the
// stored identifier, else the stored record (which finds a monitor again after
// its identifier changed), else the primary.
Monitor choose_moved_stage_monitor(const std::vector<Monitor>& monitors, const Monitor& primary,
                                   std::optional<std::int64_t> stored_id,
                                   const std::optional<db::DisplayRecord>& stored_record);

// Where the stage window opens (always a window).
Expected<Monitor, std::string> plan_stage_window(const std::vector<Monitor>& monitors,
                                                 const std::optional<Monitor>& primary,
                                                 std::optional<std::int64_t> stored_id,
                                                 const std::optional<db::DisplayRecord>& stored_record);

// Where an open stage window moves (always a window).
Expected<Monitor, std::string> plan_moved_stage_window(const std::vector<Monitor>& monitors,
                                                       const std::optional<Monitor>& primary,
                                                       std::optional<std::int64_t> stored_id,
                                                       const std::optional<db::DisplayRecord>& stored_record);

}  // namespace cr::desktop
