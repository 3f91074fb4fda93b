#pragma once
// The themes table: reads, the save with its defaults, and the built-in themes.
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/common/time.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

struct Theme {
  std::string id;
  std::string name;
  std::string font_family;
  std::int64_t font_size_percent = 0;
  std::string font_weight;
  std::string text_color;
  std::optional<std::string> text_shadow;
  std::string bg_color;
  std::optional<std::string> bg_media_id;
  std::optional<std::string> bg_media_type;
  std::string bg_fill;
  std::string h_align;
  std::string v_align;
  double padding_percent = 0;
  std::string ref_position;
  std::int64_t ref_font_size_percent = 0;
  std::string transition_type;
  std::int64_t transition_ms = 0;
  bool is_builtin = false;
  bool operator==(const Theme&) const = default;
};

// Absent keeps the stored value; a present none clears it; a text sets it.
using ClearableText = std::optional<std::optional<std::string>>;

// What a save takes. For every plain optional field absent means "keep the
// stored value, else the default"; the shadow and the two background fields
// can also be cleared.
struct ThemeInput {
  std::optional<std::string> id;
  std::string name;
  std::optional<std::string> font_family;
  std::optional<std::int64_t> font_size_percent;
  std::optional<std::string> font_weight;
  std::optional<std::string> text_color;
  ClearableText text_shadow;
  std::optional<std::string> bg_color;
  ClearableText bg_media_id;
  ClearableText bg_media_type;
  std::optional<std::string> bg_fill;
  std::optional<std::string> h_align;
  std::optional<std::string> v_align;
  std::optional<double> padding_percent;
  std::optional<std::string> ref_position;
  std::optional<std::int64_t> ref_font_size_percent;
  std::optional<std::string> transition_type;
  std::optional<std::int64_t> transition_ms;
};

inline constexpr std::string_view kThemeBuiltinDefault = "theme_builtin_default";
inline constexpr std::string_view kThemeBuiltinClassic = "theme_builtin_classic";
inline constexpr std::string_view kThemeBuiltinWarm = "theme_builtin_warm";

// The settings naming the default theme of songs, scripture and sermons.
inline constexpr std::array<std::string_view, 3> kDefaultThemeKeys = {"defaultTheme.song", "defaultTheme.scripture",
                                                                      "defaultTheme.sermon"};

Json theme_to_json(const Theme& t);

// Reads the theme columns by name.
StoreResult<Theme> theme_from_row(const Row& row);

StoreResult<std::optional<Theme>> get_theme(sqlite3* db, std::string_view id);
// In the order the table scan gives.
StoreResult<std::vector<Theme>> list_themes(sqlite3* db);
// Upserts the whole row and gives its identifier; `now` stamps created_at.
StoreResult<std::string> save_theme(sqlite3* db, const ThemeInput& input, const std::string& now = now_rfc3339());
// In one transaction: null in every default-theme setting that names the
// theme, then the row deleted.
StoreResult<void> delete_theme(sqlite3* db, std::string_view id);
// Writes each built-in theme that is not stored yet; stored ones stay as they are.
StoreResult<void> install_builtin_themes(sqlite3* db);

}  // namespace cr::db
