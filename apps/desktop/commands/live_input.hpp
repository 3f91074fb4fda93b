#pragma once
// The argument records of the live and countdown commands.
#include <optional>
#include <string_view>

#include "cr/common/json.hpp"
#include "cr/db/controller/live_state.hpp"
#include "dispatch/args.hpp"

namespace cr::desktop {

// The refusal of a `mode` that is neither an output mode, "live" nor null.
inline constexpr std::string_view kModeOrLiveMismatch = "data did not match any variant of untagged enum ModeOrLive";

// The `mode` kind: "slide", "logo", "blank", "clear", "countdown" exactly, or
// null or "live" for back to the live slide.
ArgResult<db::ModeOrLive> read_mode_or_live(const Json* v);

// The record "countdown:start" reads.
extern const Record<db::CountdownConfig> kCountdownConfig;

// A stored countdownLastConfig value: null, or a config as the command reads
// it (object or array form). None for null or anything unreadable.
std::optional<db::CountdownConfig> stored_countdown_config(const Json& value);

}  // namespace cr::desktop
