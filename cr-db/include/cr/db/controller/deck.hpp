#pragma once
// Slide decks: the slides one schedule item shows, each with its theme.
#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/controller/live_state.hpp"
#include "cr/db/controller/payload_values.hpp"
#include "cr/db/controller/scripture_text.hpp"
#include "cr/db/repos/bibles.hpp"
#include "cr/db/repos/presentations.hpp"
#include "cr/db/repos/themes.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

// Media URLs always name this origin, whatever port the server listens on.
inline constexpr std::string_view kMediaOrigin = "http://127.0.0.1:4319";
std::string media_url(std::string_view media_id);
std::string media_thumbnail_url(std::string_view media_id);

// Reads the store and changes nothing. Missing content gives an empty deck;
// only store failures are errors.
StoreResult<std::vector<Slide>> build_item_slides(sqlite3* db, const ScheduleItemView& item);

// The theme with its background media as URLs; without a theme, the built-in
// white-on-black look ("_default").
RenderTheme to_render_theme(const std::optional<Theme>& theme);
// The stored "theme_builtin_default", else the same look built in.
StoreResult<Theme> load_default_theme(sqlite3* db);
// The theme the setting "defaultTheme.<type>" names, else load_default_theme.
StoreResult<Theme> type_default_theme(sqlite3* db, std::string_view presentation_type);

// chunk_verses_auto over stored verses.
std::vector<VerseChunk> chunk_passage(const std::vector<BibleVerse>& verses);

// The presentation of a schedule item when it has the given type.
StoreResult<std::optional<Presentation>> get_item_presentation(sqlite3* db, std::string_view item_id,
                                                               std::string_view presentation_type);

}  // namespace cr::db
