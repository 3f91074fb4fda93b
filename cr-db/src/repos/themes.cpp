/*
 * Keeps display themes in a SQLite table and turns them into JSON. get_theme and list_themes
 * select the same column list and share theme_from_row to read it. save_theme first reads any
 * stored row for the id, overlays only the fields the input gives (on defaults for a new id), then
 * writes every column with one upsert. delete_theme clears the default-theme settings that point
 * at the id and deletes the row inside one transaction. install_builtin_themes saves each missing
 * built-in through save_theme and then flags it.
 */
#include "cr/db/repos/themes.hpp"

#include "cr/common/uuid.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/transaction.hpp"

namespace cr::db {

namespace {

// The column order sets the indexes named in read errors: font_size_percent is index 3,
// padding_percent 13 and is_builtin 18.
constexpr std::string_view kThemeColumns =
    "id, name, font_family, font_size_percent, font_weight, text_color,\n"
    "    text_shadow, bg_color, bg_media_id, bg_media_type, bg_fill, h_align, v_align,\n"
    "    padding_percent, ref_position, ref_font_size_percent, transition_type, transition_ms,\n"
    "    is_builtin";

// Every column is written on each save, so created_at takes the save's time again even when the
// row already exists. is_builtin is written from the merged theme, which keeps a stored flag.
// Parameters ?1 to ?20 follow the bind list in save_theme.
constexpr std::string_view kUpsertSql =
    "INSERT INTO themes (id, name, font_family, font_size_percent, font_weight, text_color,\n"
    "    text_shadow, bg_color, bg_media_id, bg_media_type, bg_fill, h_align, v_align,\n"
    "    padding_percent, ref_position, ref_font_size_percent, transition_type, transition_ms,\n"
    "    is_builtin, created_at)\n"
    "  VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)\n"
    "  ON CONFLICT(id) DO UPDATE SET\n"
    "    id = excluded.id, name = excluded.name, font_family = excluded.font_family,\n"
    "    font_size_percent = excluded.font_size_percent, font_weight = excluded.font_weight,\n"
    "    text_color = excluded.text_color, text_shadow = excluded.text_shadow,\n"
    "    bg_color = excluded.bg_color, bg_media_id = excluded.bg_media_id,\n"
    "    bg_media_type = excluded.bg_media_type, bg_fill = excluded.bg_fill,\n"
    "    h_align = excluded.h_align, v_align = excluded.v_align,\n"
    "    padding_percent = excluded.padding_percent, ref_position = excluded.ref_position,\n"
    "    ref_font_size_percent = excluded.ref_font_size_percent,\n"
    "    transition_type = excluded.transition_type, transition_ms = excluded.transition_ms,\n"
    "    is_builtin = excluded.is_builtin, created_at = excluded.created_at";

// A stored theme for a new identifier: the defaults of a save.
Theme default_theme() {
  // Used only when no row exists for the id; an existing row supplies its own values instead.
  Theme t;
  t.font_family = "Inter";
  t.font_size_percent = 100;
  t.font_weight = "700";
  t.text_color = "#FFFFFF";
  t.bg_color = "#000000";
  t.bg_fill = "cover";
  t.h_align = "center";
  t.v_align = "center";
  t.padding_percent = 8.0;
  t.ref_position = "bottom-right";
  t.ref_font_size_percent = 100;
  t.transition_type = "fade";
  t.transition_ms = 300;
  return t;
}

// A given value replaces the field; for a ClearableText the given value may be none.
template <class Field, class T>
void take(Field& field, const std::optional<T>& given) {
  // An unset outer optional leaves the field as it was. For an optional field, a given but empty
  // inner value clears it.
  if (given) field = *given;
}

// One fixed theme that install_builtin_themes creates when its id is absent; only the name and the
// two colors differ per entry.
struct Builtin {
  std::string_view id;
  std::string_view name;
  std::string_view text_color;
  std::string_view bg_color;
};

constexpr Builtin kBuiltins[] = {
    {kThemeBuiltinDefault, "Emerald Arcs", "#FFFFFF", "#000000"},
    {kThemeBuiltinClassic, "Azure Dome", "#FFFFFF", "#000000"},
    {kThemeBuiltinWarm, "Particle Glow", "#F5D67B", "#0B1B3A"},
};

}  // namespace

// Keys are written in this order, and the tests compare the dumped text in that order. Unset
// optional fields become null through json_opt.
Json theme_to_json(const Theme& t) {
  Json j = Json::object();
  j["id"] = t.id;
  j["name"] = t.name;
  j["fontFamily"] = t.font_family;
  j["fontSizePercent"] = t.font_size_percent;
  j["fontWeight"] = t.font_weight;
  j["textColor"] = t.text_color;
  j["textShadow"] = json_opt(t.text_shadow);
  j["bgColor"] = t.bg_color;
  j["bgMediaId"] = json_opt(t.bg_media_id);
  j["bgMediaType"] = json_opt(t.bg_media_type);
  j["bgFill"] = t.bg_fill;
  j["hAlign"] = t.h_align;
  j["vAlign"] = t.v_align;
  j["paddingPercent"] = t.padding_percent;
  j["refPosition"] = t.ref_position;
  j["refFontSizePercent"] = t.ref_font_size_percent;
  j["transitionType"] = t.transition_type;
  j["transitionMs"] = t.transition_ms;
  j["isBuiltin"] = t.is_builtin;
  return j;
}

// Each CR_ASSIGN returns early with the error for the first column whose stored type does not fit
// the reader. An integer is accepted where a real is read, but text or a real in an integer column
// fails. opt_text gives none for NULL.
StoreResult<Theme> theme_from_row(const Row& r) {
  Theme t;
  CR_ASSIGN(t.id, r.text("id"));
  CR_ASSIGN(t.name, r.text("name"));
  CR_ASSIGN(t.font_family, r.text("font_family"));
  CR_ASSIGN(t.font_size_percent, r.i64("font_size_percent"));
  CR_ASSIGN(t.font_weight, r.text("font_weight"));
  CR_ASSIGN(t.text_color, r.text("text_color"));
  CR_ASSIGN(t.text_shadow, r.opt_text("text_shadow"));
  CR_ASSIGN(t.bg_color, r.text("bg_color"));
  CR_ASSIGN(t.bg_media_id, r.opt_text("bg_media_id"));
  CR_ASSIGN(t.bg_media_type, r.opt_text("bg_media_type"));
  CR_ASSIGN(t.bg_fill, r.text("bg_fill"));
  CR_ASSIGN(t.h_align, r.text("h_align"));
  CR_ASSIGN(t.v_align, r.text("v_align"));
  CR_ASSIGN(t.padding_percent, r.real("padding_percent"));
  CR_ASSIGN(t.ref_position, r.text("ref_position"));
  CR_ASSIGN(t.ref_font_size_percent, r.i64("ref_font_size_percent"));
  CR_ASSIGN(t.transition_type, r.text("transition_type"));
  CR_ASSIGN(t.transition_ms, r.i64("transition_ms"));
  CR_ASSIGN(t.is_builtin, r.flag("is_builtin"));
  return t;
}

StoreResult<std::optional<Theme>> get_theme(sqlite3* db, std::string_view id) {
  // An id with no row gives an empty optional rather than an error.
  CR_ASSIGN(Statement st, query(db, "SELECT " + std::string(kThemeColumns) + " FROM themes WHERE id = ?1", {id}));
  return first_row<Theme>(st, theme_from_row);
}

StoreResult<std::vector<Theme>> list_themes(sqlite3* db) {
  // No ORDER BY, so callers must not rely on row order.
  CR_ASSIGN(Statement st, query(db, "SELECT " + std::string(kThemeColumns) + " FROM themes"));
  return collect_rows<Theme>(st, theme_from_row);
}

StoreResult<std::string> save_theme(sqlite3* db, const ThemeInput& in, const std::string& now) {
  // A given id is used even if nothing is stored under it yet. Otherwise a fresh random UUID is
  // made, 36 characters as text.
  std::string id = in.id ? *in.id : new_uuid_v4();
  // The read comes first so partial input merges with the stored values. A read error returns
  // before anything is written.
  CR_ASSIGN(std::optional<Theme> stored, get_theme(db, id));

  Theme t = stored ? *stored : default_theme();
  t.id = id;
  // name is not optional in the input and is always replaced.
  t.name = in.name;
  take(t.font_family, in.font_family);
  take(t.font_size_percent, in.font_size_percent);
  take(t.font_weight, in.font_weight);
  take(t.text_color, in.text_color);
  take(t.text_shadow, in.text_shadow);
  take(t.bg_color, in.bg_color);
  take(t.bg_media_id, in.bg_media_id);
  take(t.bg_media_type, in.bg_media_type);
  take(t.bg_fill, in.bg_fill);
  take(t.h_align, in.h_align);
  take(t.v_align, in.v_align);
  take(t.padding_percent, in.padding_percent);
  take(t.ref_position, in.ref_position);
  take(t.ref_font_size_percent, in.ref_font_size_percent);
  take(t.transition_type, in.transition_type);
  take(t.transition_ms, in.transition_ms);

  // The bind order must match ?1 to ?20 in kUpsertSql, with now last as created_at.
  CR_TRY(execute(db, kUpsertSql,
                 {t.id, t.name, t.font_family, t.font_size_percent, t.font_weight, t.text_color, t.text_shadow,
                  t.bg_color, t.bg_media_id, t.bg_media_type, t.bg_fill, t.h_align, t.v_align, t.padding_percent,
                  t.ref_position, t.ref_font_size_percent, t.transition_type, t.transition_ms, t.is_builtin, now}));
  // The id is returned so a caller learns a generated one.
  return id;
}

StoreResult<void> delete_theme(sqlite3* db, std::string_view id) {
  // The settings change and the delete commit together. If the delete fails, the settings already
  // cleared are rolled back.
  return in_transaction(db, [&]() -> StoreResult<void> {
    // Only keys whose current value equals id are cleared; others keep their value. An unknown id
    // clears nothing, and deleting zero rows still succeeds.
    for (std::string_view key : kDefaultThemeKeys)
      if (get_setting_opt_string(db, key, std::nullopt) == id) CR_TRY(set_setting_opt_string(db, key, std::nullopt));
    CR_TRY(execute(db, "DELETE FROM themes WHERE id = ?1", {id}));
    return {};
  });
}

// Existing ids are skipped, so edits to an installed built-in survive a later call. A deleted
// built-in is recreated with its original values.
StoreResult<void> install_builtin_themes(sqlite3* db) {
  for (const Builtin& b : kBuiltins) {
    CR_ASSIGN(std::optional<Theme> stored, get_theme(db, b.id));
    if (stored) continue;
    ThemeInput in;
    in.id = std::string(b.id);
    in.name = std::string(b.name);
    in.font_family = "Inter, system-ui, sans-serif";
    in.text_color = std::string(b.text_color);
    in.bg_color = std::string(b.bg_color);
    // The new row gets is_builtin from the default theme, which leaves it unset, so the flag is
    // set by the following update.
    CR_TRY(save_theme(db, in));
    CR_TRY(execute(db, "UPDATE themes SET is_builtin = 1 WHERE id = ?1", {b.id}));
  }
  return {};
}

}  // namespace cr::db
