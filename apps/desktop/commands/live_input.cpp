#include "commands/live_input.hpp"

namespace cr::desktop {

ArgResult<db::ModeOrLive> read_mode_or_live(const Json* v) {
  CR_ASSIGN(Json value, kinds::any(v));
  if (value.is_null()) return db::ModeOrLive(db::LiveOnly{});
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "live") return db::ModeOrLive(db::LiveOnly{});
    if (auto mode = db::output_mode_from_text(text)) return db::ModeOrLive(*mode);
  }
  return unexpected(std::string(kModeOrLiveMismatch));
}

ArgResult<db::CountdownConfig> read_countdown_config(const Json& record) {
  Fields f(record);
  db::CountdownConfig c;
  CR_ASSIGN(c.label, f.read("label", kinds::opt_text));
  CR_ASSIGN(c.finished_message, f.read("finishedMessage", kinds::opt_text));
  CR_ASSIGN(c.duration_seconds, f.read("durationSeconds", kinds::integer));
  CR_ASSIGN(c.bg_media_id, f.read("bgMediaId", kinds::opt_text));
  CR_ASSIGN(c.bg_media_type, f.read("bgMediaType", kinds::opt_text));
  CR_ASSIGN(c.bg_fill, f.read("bgFill", kinds::text));
  CR_ASSIGN(c.bg_color, f.read("bgColor", kinds::text));
  CR_ASSIGN(c.text_color, f.read("textColor", kinds::text));
  CR_ASSIGN(c.show_progress_ring, f.read("showProgressRing", kinds::boolean));
  return c;
}

std::optional<db::CountdownConfig> stored_countdown_config(const Json& value) {
  if (value.is_null()) return std::nullopt;
  auto record = kinds::record_object(&value, kCountdownConfigFields);
  if (!record) return std::nullopt;
  auto config = read_countdown_config(*record);
  if (!config) return std::nullopt;
  return std::move(config).value();
}

}  // namespace cr::desktop
