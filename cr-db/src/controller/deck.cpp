/*
 * Holds shared helpers for building slide decks: media URLs under kMediaOrigin, conversion of a
 * stored theme into the theme sent with each slide, theme fallbacks, chunking of Bible verses, and
 * lookup of a schedule item's presentation. Theme lookup falls back from a per-type setting, to
 * the stored built-in default, and then to hard-coded values. A deck therefore always gets a theme
 * unless a store read fails.
 */
#include "cr/db/controller/deck.hpp"

#include "cr/common/unicode.hpp"
#include "cr/common/uuid.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

std::string media_url(std::string_view media_id) {
  return std::string(kMediaOrigin) + "/media/" + std::string(media_id);
}

std::string media_thumbnail_url(std::string_view media_id) {
  return std::string(kMediaOrigin) + "/media/thumbnails/" + std::string(media_id);
}

RenderTheme to_render_theme(const std::optional<Theme>& theme) {
  // Without a theme, the render theme gets the id "_default", fixed values and no background
  // media.
  if (!theme) {
    return RenderTheme{"_default", "Default", "Inter, system-ui, sans-serif", 100, "700", "#FFFFFF",
                       "0 2px 12px rgba(0,0,0,0.9)", "#000000", std::nullopt, std::nullopt, std::nullopt,
                       "cover", "center", "center", 8.0, "bottom-right", 100, "fade", 300};
  }
  const Theme& t = *theme;
  RenderTheme r{t.id, t.name, t.font_family, t.font_size_percent, t.font_weight, t.text_color, t.text_shadow,
                t.bg_color, std::nullopt, std::nullopt, std::nullopt, t.bg_fill, t.h_align, t.v_align,
                t.padding_percent, t.ref_position, t.ref_font_size_percent, t.transition_type, t.transition_ms};
  // The media URLs and the media type are filled in only when the theme names background media.
  if (t.bg_media_id) {
    r.bg_media_url = media_url(*t.bg_media_id);
    r.bg_thumbnail_url = media_thumbnail_url(*t.bg_media_id);
    r.bg_media_type = t.bg_media_type;
  }
  return r;
}

StoreResult<Theme> load_default_theme(sqlite3* db) {
  CR_ASSIGN(auto stored, get_theme(db, kThemeBuiltinDefault));
  // A stored row under the built-in id wins over the hard-coded values below.
  if (stored) return std::move(*stored);
  return Theme{std::string(kThemeBuiltinDefault), "Default", "Inter, system-ui, sans-serif", 100, "700",
               "#FFFFFF", "0 2px 12px rgba(0,0,0,0.9)", "#000000", std::nullopt, std::nullopt, "cover",
               "center", "center", 8.0, "bottom-right", 100, "fade", 300, true};
}

StoreResult<Theme> type_default_theme(sqlite3* db, std::string_view presentation_type) {
  std::string key = "defaultTheme." + std::string(presentation_type);
  // The key is "defaultTheme." followed by the type, for example "defaultTheme.song". A missing
  // setting, or a theme id that no longer exists, falls through to the default theme.
  if (auto id = get_setting_opt_string(db, key, std::nullopt)) {
    CR_ASSIGN(auto theme, get_theme(db, *id));
    if (theme) return std::move(*theme);
  }
  return load_default_theme(db);
}

std::vector<VerseChunk> chunk_passage(const std::vector<BibleVerse>& verses) {
  std::vector<VerseRef> refs;
  refs.reserve(verses.size());
  // Each verse's text and number become one VerseRef for the automatic chunker.
  for (const BibleVerse& v : verses) refs.push_back({v.verse_text, v.verse});
  return chunk_verses_auto(refs);
}

StoreResult<std::optional<Presentation>> get_item_presentation(sqlite3* db, std::string_view item_id,
                                                               std::string_view presentation_type) {
  using Result = std::optional<Presentation>;
  CR_ASSIGN(Statement st, query(db, "SELECT presentation_id FROM schedule_items WHERE id = ?1", {item_id}));
  CR_ASSIGN(auto pid, first_row<std::optional<std::string>>(st, [](const Row& r) { return r.opt_text(0); }));
  // No row, or a row whose presentation_id is NULL, gives no presentation rather than an error.
  if (!pid || !*pid) return Result{};
  CR_ASSIGN(auto p, get_presentation(db, **pid));
  // A presentation of a type other than the one asked for is treated as absent.
  if (!p || p->type != presentation_type) return Result{};
  return p;
}

}  // namespace cr::db
