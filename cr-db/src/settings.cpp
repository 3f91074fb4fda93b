/*
 * Stores application settings as one JSON text value per key in the settings table, with typed
 * readers and writers on top. Every reader goes through read_setting_json, which returns nothing
 * for a failed query, a missing row, a non-text value or text the strict parser rejects. The typed
 * reader then falls back to the caller's default in those cases, and also when the JSON is the
 * wrong kind. Writers serialise with dump_json and all end in set_setting_raw. get_app_settings
 * gathers the app-wide keys with built-in defaults, and the display-record helpers convert a named
 * screen rectangle to and from JSON.
 */
#include "cr/db/settings.hpp"

#include <limits>

#include "cr/db/statement.hpp"

namespace cr::db {

namespace {
constexpr std::string_view kReadSql = "SELECT value FROM settings WHERE key = ?1";
// ON CONFLICT(key) turns a second write to the same key into an update of its value, so a key
// never gets two rows.
constexpr std::string_view kWriteSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2)\n"
    "         ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Translation ids hidden when hiddenTranslationIds has no usable stored value.
const std::vector<std::string> kDefaultHiddenTranslations = {"ASV", "BSB", "CebPinadayag", "Tausug",
                                                             "sml_BL_2008"};

// Accepts only a JSON integer that fits T; for std::uint32_t, both -1 and 4294967296 give none.
template <class T>
std::optional<T> int_in_range(const Json& v) {
  auto i = json_int(v);
  if (!i || *i < std::numeric_limits<T>::min() || *i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(*i);
}
}  // namespace

Json bounds_to_json(const Bounds& b) {
  Json j = Json::object();
  j["x"] = b.x;
  j["y"] = b.y;
  j["width"] = b.width;
  j["height"] = b.height;
  return j;
}

Json display_record_to_json(const DisplayRecord& r) {
  Json j = Json::object();
  j["name"] = r.name;
  j["bounds"] = bounds_to_json(r.bounds);
  return j;
}

// Needs an object with a string name and a bounds object holding all four keys; extra keys are
// ignored. x and y must fit int32 and may be negative, while width and height must fit uint32, so
// a negative size is rejected.
std::optional<DisplayRecord> display_record_from_json(const Json& v) {
  if (!v.is_object() || !v.contains("name") || !v.contains("bounds")) return std::nullopt;
  const Json& name = v["name"];
  const Json& b = v["bounds"];
  if (!name.is_string() || !b.is_object()) return std::nullopt;
  for (const char* k : {"x", "y", "width", "height"})
    if (!b.contains(k)) return std::nullopt;
  auto x = int_in_range<std::int32_t>(b["x"]);
  auto y = int_in_range<std::int32_t>(b["y"]);
  auto w = int_in_range<std::uint32_t>(b["width"]);
  auto h = int_in_range<std::uint32_t>(b["height"]);
  if (!x || !y || !w || !h) return std::nullopt;
  return DisplayRecord{name.get<std::string>(), Bounds{*x, *y, *w, *h}};
}

Json app_settings_to_json(const AppSettings& s) {
  Json j = Json::object();
  j["uiTheme"] = s.ui_theme;
  j["uiFontScale"] = s.ui_font_scale;
  j["confirmBeforeDelete"] = s.confirm_before_delete;
  j["defaultTranslationId"] = json_opt(s.default_translation_id);
  j["defaultLinesPerSlide"] = s.default_lines_per_slide;
  j["hiddenTranslationIds"] = s.hidden_translation_ids;
  j["autoDownloadUpdates"] = s.auto_download_updates;
  j["clockEnabled"] = s.clock_enabled;
  j["clockPosition"] = s.clock_position;
  j["stageEnabled"] = s.stage_enabled;
  j["stageAutoOpen"] = s.stage_auto_open;
  j["stageLayout"] = s.stage_layout;
  j["keepOutputOnClose"] = s.keep_output_on_close;
  return j;
}

// Accepts exactly one JSON string or null, with whitespace allowed around it. Null gives an empty
// optional; any other value, or text the strict parser rejects, gives an error.
Expected<std::optional<std::string>, std::string> parse_opt_string_json(std::string_view text) {
  CR_ASSIGN(Json v, parse_json_strict(text));
  if (v.is_null()) return std::optional<std::string>{};
  if (!v.is_string()) return unexpected(std::string("expected a JSON string or null"));
  return std::optional<std::string>(v.get<std::string>());
}

// Every failure collapses into nothing, so callers cannot tell a missing row from a corrupt value.
std::optional<Json> read_setting_json(sqlite3* db, std::string_view key) {
  auto st = query(db, kReadSql, {key});
  if (!st) return std::nullopt;
  auto more = st->step();
  if (!more || !*more) return std::nullopt;
  auto text = st->row().text(0);
  // A blob value fails this text read, while an integer stored through TEXT affinity comes back as
  // its digits.
  if (!text) return std::nullopt;
  auto parsed = parse_json_strict(*text);
  if (!parsed) return std::nullopt;
  return std::move(parsed).value();
}

std::int64_t get_setting_i64(sqlite3* db, std::string_view key, std::int64_t def) {
  auto v = read_setting_json(db, key);
  if (!v) return def;
  // json_int gives a value only for a JSON integer within int64. Per the settings tests, 4319.0,
  // 4.5 and 9223372036854775808 all fall back to def.
  return json_int(*v).value_or(def);
}

std::optional<std::int64_t> get_setting_opt_i64(sqlite3* db, std::string_view key) {
  auto v = read_setting_json(db, key);
  // A stored null and a missing row both give none, so no caller default is needed.
  if (!v || v->is_null()) return std::nullopt;
  return json_int(*v);
}

double get_setting_f64(sqlite3* db, std::string_view key, double def) {
  auto v = read_setting_json(db, key);
  // Any JSON number is accepted, integers included, and converted to double.
  if (!v || !v->is_number()) return def;
  return v->get<double>();
}

bool get_setting_bool(sqlite3* db, std::string_view key, bool def) {
  auto v = read_setting_json(db, key);
  if (!v || !v->is_boolean()) return def;
  return v->get<bool>();
}

std::string get_setting_string(sqlite3* db, std::string_view key, std::string def) {
  auto v = read_setting_json(db, key);
  if (!v || !v->is_string()) return def;
  return v->get<std::string>();
}

std::optional<std::string> get_setting_opt_string(sqlite3* db, std::string_view key,
                                                  std::optional<std::string> def) {
  auto v = read_setting_json(db, key);
  if (!v) return def;
  // A stored null gives none even when def holds a value, while a missing, unparsable or
  // non-string value gives def. Storing null therefore clears a key that has a non-null default.
  if (v->is_null()) return std::nullopt;
  if (!v->is_string()) return def;
  return v->get<std::string>();
}

std::vector<std::string> get_setting_string_list(sqlite3* db, std::string_view key,
                                                 std::vector<std::string> def) {
  auto v = read_setting_json(db, key);
  if (!v) return def;
  // json_string_list succeeds only for an array of strings; any non-string element gives def, and
  // an empty array gives an empty list.
  auto list = json_string_list(*v);
  return list ? std::move(*list) : std::move(def);
}

std::optional<DisplayRecord> get_stage_display_record(sqlite3* db, std::optional<DisplayRecord> def) {
  auto v = read_setting_json(db, "displays.stage.info");
  if (!v) return def;
  // Null clears to none; anything that is not a valid record gives def, as in
  // get_setting_opt_string.
  if (v->is_null()) return std::nullopt;
  auto r = display_record_from_json(*v);
  return r ? r : def;
}

AppSettings get_app_settings(sqlite3* db) {
  AppSettings s;
  s.ui_theme = get_setting_string(db, "uiTheme", "dark");
  s.ui_font_scale = get_setting_f64(db, "uiFontScale", 1.0);
  s.confirm_before_delete = get_setting_bool(db, "confirmBeforeDelete", true);
  s.default_translation_id = get_setting_opt_string(db, "defaultTranslationId", std::nullopt);
  s.default_lines_per_slide = get_setting_i64(db, "defaultLinesPerSlide", 4);
  // A stored negative count is replaced by the default 4; zero is kept.
  if (s.default_lines_per_slide < 0) s.default_lines_per_slide = 4;
  s.hidden_translation_ids = get_setting_string_list(db, "hiddenTranslationIds", kDefaultHiddenTranslations);
  s.auto_download_updates = get_setting_bool(db, "autoDownloadUpdates", true);
  s.clock_enabled = get_setting_bool(db, "clockEnabled", false);
  s.clock_position = get_setting_string(db, "clockPosition", "bottom-right");
  s.stage_enabled = get_setting_bool(db, "stageEnabled", false);
  s.stage_auto_open = get_setting_bool(db, "stageAutoOpen", true);
  s.stage_layout = get_setting_bool(db, "stageLayout", true);
  s.keep_output_on_close = get_setting_bool(db, "keepOutputOnClose", false);
  return s;
}

StoreResult<void> set_setting_raw(sqlite3* db, std::string_view key, std::string_view json_text) {
  // Stores json_text as given, without checking that it is JSON, so readers later fall back to
  // defaults for invalid text. A failed statement's error is returned to the caller.
  CR_TRY(execute(db, kWriteSql, {key, json_text}));
  return {};
}

StoreResult<void> set_setting_json(sqlite3* db, std::string_view key, const Json& value) {
  return set_setting_raw(db, key, dump_json(value));
}

StoreResult<void> set_setting_string(sqlite3* db, std::string_view key, std::string_view value) {
  return set_setting_json(db, key, Json(std::string(value)));
}

StoreResult<void> set_setting_opt_string(sqlite3* db, std::string_view key, const std::optional<std::string>& value) {
  return set_setting_json(db, key, json_opt(value));
}

StoreResult<void> set_setting_string_list(sqlite3* db, std::string_view key, const std::vector<std::string>& value) {
  return set_setting_json(db, key, Json(value));
}

StoreResult<void> set_setting_bool(sqlite3* db, std::string_view key, bool value) {
  return set_setting_json(db, key, Json(value));
}

// A null id is stored as JSON null, which get_setting_opt_i64 reads back as none.
StoreResult<void> set_display_setting(sqlite3* db, std::string_view key, std::optional<std::int64_t> id) {
  return set_setting_json(db, key, json_opt(id));
}

StoreResult<void> set_display_record_setting(sqlite3* db, std::string_view key, const DisplayRecord& record) {
  return set_setting_json(db, key, display_record_to_json(record));
}

}  // namespace cr::db
