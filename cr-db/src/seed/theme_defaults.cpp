/*
 * Applies two one-time seed defaults to an existing database: a background image or video for each
 * of three built-in themes, and a default theme for scripture and sermon items. Each step records
 * the ids it has handled in its own string-list setting. That way each id is applied once, and
 * later user changes are left alone. A theme or asset that does not exist yet is skipped without
 * being recorded, so a later run retries it.
 */
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "cr/db/repos/media.hpp"
#include "cr/db/repos/themes.hpp"
#include "cr/db/settings.hpp"
#include "seed/phases.hpp"

namespace cr::db::seed {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// (built-in theme, seeded media identifier)
constexpr std::array<Pair, 3> kThemeBackgrounds = {{
    {kThemeBuiltinDefault, "bg-emerald-arcs"},
    {kThemeBuiltinClassic, "bg-azure-dome"},
    {kThemeBuiltinWarm, "bg-soft-blue-particles"},
}};

// (setting key, built-in theme); songs keep no default.
constexpr std::array<Pair, 2> kTypeDefaults = {{
    {"defaultTheme.scripture", kThemeBuiltinClassic},
    {"defaultTheme.sermon", kThemeBuiltinDefault},
}};

// Setting keys of the two handled sets. Removing a value from either set lets that default be
// applied again.
constexpr std::string_view kBackgroundsKey = "themeBackgroundDefaultsAppliedIds";
constexpr std::string_view kTypeDefaultsKey = "themeTypeDefaultsAppliedIds";

// A missing or malformed setting reads as an empty set.
std::set<std::string> read_set(sqlite3* db, std::string_view key) {
  auto list = get_setting_string_list(db, key, {});
  return {list.begin(), list.end()};
}

// The list is stored sorted and without duplicates because it comes from a std::set.
StoreResult<void> write_set(sqlite3* db, std::string_view key, const std::set<std::string>& set) {
  return set_setting_string_list(db, key, {set.begin(), set.end()});
}

}  // namespace

StoreResult<void> apply_theme_backgrounds(sqlite3* db) {
  auto applied = read_set(db, kBackgroundsKey);
  bool changed = false;
  for (auto [theme_id, media_id] : kThemeBackgrounds) {
    if (applied.contains(std::string(theme_id))) continue;
    CR_ASSIGN(auto theme, get_theme(db, theme_id));
    if (!theme) continue;
    // A theme that already has a background is only marked as handled, so its background is never
    // replaced.
    if (!theme->bg_media_id) {
      CR_ASSIGN(auto asset, get_media_asset(db, media_id));
      // Only image or video assets are assigned; anything else is skipped and retried on the next
      // run.
      if (!asset || (asset->media_type != "image" && asset->media_type != "video")) continue;
      ThemeInput input;
      input.id = theme->id;
      input.name = theme->name;
      input.bg_media_id = std::optional<std::string>(asset->id);
      input.bg_media_type = std::optional<std::string>(asset->media_type);
      input.bg_fill = "cover";
      CR_TRY(save_theme(db, input));
    }
    applied.insert(std::string(theme_id));
    changed = true;
  }
  // The set is written once, after the loop, and only when something was added.
  if (changed) CR_TRY(write_set(db, kBackgroundsKey, applied));
  return {};
}

StoreResult<void> apply_theme_type_defaults(sqlite3* db) {
  auto applied = read_set(db, kTypeDefaultsKey);
  bool changed = false;
  for (auto [key, theme_id] : kTypeDefaults) {
    if (applied.contains(std::string(key))) continue;
    CR_ASSIGN(auto theme, get_theme(db, theme_id));
    if (!theme) continue;
    // With a null default, the setting reads as absent for a missing row, a stored null or a
    // non-string value, and only then is the default written.
    if (!get_setting_opt_string(db, key, std::nullopt)) CR_TRY(set_setting_string(db, key, theme->id));
    applied.insert(std::string(key));
    changed = true;
  }
  if (changed) CR_TRY(write_set(db, kTypeDefaultsKey, applied));
  return {};
}

}  // namespace cr::db::seed
