#pragma once
// Operations on the live state. Each runs under the engine lock and follows
// one rule: do every fallible step first, then change the state, raise the
// revision by exactly one and call the notifier once. A failure leaves the
// live state as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cr/common/json.hpp"
#include "cr/common/time.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

// Raises the revision and calls the notifier with the whole state.
void publish(Controller& c);

// Makes the item at `item_index` live at `slide_index` (clamped into the deck)
// and previews it too. A negative index or one past the end changes nothing.
StoreResult<void> go_live(Controller& c, std::int64_t item_index, std::int64_t slide_index);
// Nothing live: goes live on the previewed item (or the first). Live but not
// showing the slide: back to the slide. Otherwise the next slide of the deck,
// never the next item.
StoreResult<void> live_next(Controller& c);
// The previous slide, while the live slide is shown.
void live_prev(Controller& c);
// Always notifies; back to live sets the slide mode only when something is live.
void set_output_mode(Controller& c, ModeOrLive mode);
void set_logo_url(Controller& c, std::optional<std::string> url);
void set_clock(Controller& c, bool enabled, std::string position);
// Previews the item at `item_index`; the live item and the output stay.
StoreResult<void> select_preview(Controller& c, std::int64_t item_index);

// The banner of an announcement's payload; every value of the wrong kind
// takes its default.
BannerConfig banner_config_from_payload(const Json& payload);
// None clears the banner. A presentation that is not an announcement changes nothing.
StoreResult<void> set_banner(Controller& c, const std::optional<std::string>& presentation_id);

// The JSON object stored as the setting "countdownLastConfig".
Json countdown_config_to_json(const CountdownConfig& config);
// The moment a countdown of that many seconds started at `now` reaches zero, as
// "2026-03-01T10:15:30.250Z"; refused when it falls outside the years 1 to 9999.
// A negative duration is a countdown that has already finished.
StoreResult<std::string> countdown_target_at(std::int64_t duration_seconds, MillisTime now);
// Refuses a duration whose target countdown_target_at refuses; nothing changes then.
StoreResult<void> start_countdown(Controller& c, CountdownConfig config);
void stop_countdown(Controller& c);
void resume_countdown(Controller& c);

}  // namespace cr::db
