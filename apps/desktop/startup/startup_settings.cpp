/*
 * Reads the settings the start-up needs from the store, each with its default, and builds the logo
 * URL on the loopback address.
 */
#include "startup/startup_settings.hpp"

namespace cr::desktop {

StartupSettings read_startup_settings(sqlite3* db) {
  StartupSettings s;
  s.remote_port = db::get_setting_i64(db, "remotePort", 4319);
  s.logo_media_id = db::get_setting_opt_string(db, "logoMediaId", std::nullopt);
  s.output_display = db::get_setting_opt_i64(db, "displays.main");
  // Auto-open defaults to on, but the stage window stays off until stageEnabled is stored as true.
  s.stage_auto_open = db::get_setting_bool(db, "stageAutoOpen", true);
  s.stage_enabled = db::get_setting_bool(db, "stageEnabled", false);
  s.stage_display_info = db::get_stage_display_record(db, std::nullopt);
  s.stage_display = db::get_setting_opt_i64(db, "displays.stage");
  return s;
}

std::string startup_logo_url(std::int64_t remote_port, std::string_view media_id) {
  return "http://127.0.0.1:" + std::to_string(remote_port) + "/media/" + std::string(media_id);
}

}  // namespace cr::desktop
