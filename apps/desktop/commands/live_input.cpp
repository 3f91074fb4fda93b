/*
 * Reads the controller:outputMode mode argument and the countdown:start config record, and turns a
 * stored last countdown config back into a config. A stored config is read with the same record as
 * the command argument, so both accept the same shapes.
 */
#include "commands/live_input.hpp"

namespace cr::desktop {

ArgResult<db::ModeOrLive> read_mode_or_live(const Json* v) {
  CR_ASSIGN(Json value, kinds::any(v));
  // Null and "live" both mean back to the live slide.
  if (value.is_null()) return db::ModeOrLive(db::LiveOnly{});
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // Matched exactly, so "Live" or "live " fall through to the mode names and then to the
    // refusal.
    if (text == "live") return db::ModeOrLive(db::LiveOnly{});
    if (auto mode = db::output_mode_from_text(text)) return db::ModeOrLive(*mode);
  }
  return unexpected(std::string(kModeOrLiveMismatch));
}

namespace {

using C = db::CountdownConfig;
// Each entry ties a JSON name to a member and the kind that reads it.
constexpr RecordField<C> kCountdownFields[] = {
    {"label", read_member<C, &C::label, kinds::opt_text>},
    {"finishedMessage", read_member<C, &C::finished_message, kinds::opt_text>},
    {"durationSeconds", read_member<C, &C::duration_seconds, kinds::integer>},
    {"bgMediaId", read_member<C, &C::bg_media_id, kinds::opt_text>},
    {"bgMediaType", read_member<C, &C::bg_media_type, kinds::opt_text>},
    {"bgFill", read_member<C, &C::bg_fill, kinds::text>},
    {"bgColor", read_member<C, &C::bg_color, kinds::text>},
    {"textColor", read_member<C, &C::text_color, kinds::text>},
    {"showProgressRing", read_member<C, &C::show_progress_ring, kinds::boolean>},
};

}  // namespace

const Record<db::CountdownConfig> kCountdownConfig{"CountdownConfig", kCountdownFields};

std::optional<db::CountdownConfig> stored_countdown_config(const Json& value) {
  if (value.is_null()) return std::nullopt;
  auto config = read_record(&value, kCountdownConfig);
  if (!config) return std::nullopt;
  return std::move(config).value();
}

}  // namespace cr::desktop
