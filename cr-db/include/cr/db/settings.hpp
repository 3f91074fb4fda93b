#pragma once
// Typed reads and writes of the settings table. Readers never fail: a missing
// row or a value of the wrong form gives the caller's default.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

struct Bounds {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Bounds&) const = default;
};

struct DisplayRecord {
  std::string name;
  Bounds bounds;
  bool operator==(const DisplayRecord&) const = default;
};

struct AppSettings {
  std::string ui_theme;
  double ui_font_scale = 1.0;
  bool confirm_before_delete = true;
  std::optional<std::string> default_translation_id;
  std::int64_t default_lines_per_slide = 4;
  std::vector<std::string> hidden_translation_ids;
  bool auto_download_updates = true;
  bool clock_enabled = false;
  std::string clock_position;
  bool stage_enabled = false;
  bool stage_auto_open = true;
  bool stage_layout = true;
  bool keep_output_on_close = false;
};

Json bounds_to_json(const Bounds& b);
Json display_record_to_json(const DisplayRecord& r);
// A DisplayRecord object: "name" and "bounds" with all four integers in range;
// other keys ignored.
std::optional<DisplayRecord> display_record_from_json(const Json& v);
Json app_settings_to_json(const AppSettings& s);

// A setting's text that must be one JSON string or null, white space around it
// allowed: the text, none for null, or why it is neither.
Expected<std::optional<std::string>, std::string> parse_opt_string_json(std::string_view text);

// The stored value parsed as one strict JSON value; none when missing or unreadable.
std::optional<Json> read_setting_json(sqlite3* db, std::string_view key);

std::int64_t get_setting_i64(sqlite3* db, std::string_view key, std::int64_t def);
std::optional<std::int64_t> get_setting_opt_i64(sqlite3* db, std::string_view key);
double get_setting_f64(sqlite3* db, std::string_view key, double def);
bool get_setting_bool(sqlite3* db, std::string_view key, bool def);
std::string get_setting_string(sqlite3* db, std::string_view key, std::string def);
std::optional<std::string> get_setting_opt_string(sqlite3* db, std::string_view key,
                                                  std::optional<std::string> def);
std::vector<std::string> get_setting_string_list(sqlite3* db, std::string_view key,
                                                 std::vector<std::string> def);
std::optional<DisplayRecord> get_stage_display_record(sqlite3* db, std::optional<DisplayRecord> def);
AppSettings get_app_settings(sqlite3* db);

// The settings upsert with a JSON text as it is.
StoreResult<void> set_setting_raw(sqlite3* db, std::string_view key, std::string_view json_text);
// The settings upsert with any JSON value, written compact.
StoreResult<void> set_setting_json(sqlite3* db, std::string_view key, const Json& value);
StoreResult<void> set_setting_string(sqlite3* db, std::string_view key, std::string_view value);
StoreResult<void> set_setting_opt_string(sqlite3* db, std::string_view key, const std::optional<std::string>& value);
StoreResult<void> set_setting_string_list(sqlite3* db, std::string_view key, const std::vector<std::string>& value);
StoreResult<void> set_setting_bool(sqlite3* db, std::string_view key, bool value);
// "displays.main" / "displays.stage": a monitor identifier or null.
StoreResult<void> set_display_setting(sqlite3* db, std::string_view key, std::optional<std::int64_t> id);
// "displays.main.info" / "displays.stage.info".
StoreResult<void> set_display_record_setting(sqlite3* db, std::string_view key, const DisplayRecord& record);

}  // namespace cr::db
