/*
 * Builds the rows shown for a schedule. The items are read in order, their presentations fetched
 * with one IN query, and song slide counts fetched once per song. Each item then gets a type, a
 * title and a slide count that depends on the presentation type. Items whose presentation is
 * absent or unknown become "blank" rows. Any store error aborts the whole build, while a failed
 * media type lookup counts as an image.
 */
#include <limits>
#include <map>

#include "cr/db/controller/deck.hpp"
#include "cr/db/controller/scripture_text.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/repos/bibles.hpp"
#include "cr/db/repos/presentations.hpp"
#include "cr/db/repos/schedules.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

namespace {

struct PresentationInfo {
  std::string type;
  std::string title;
  Json payload;
};

using PresentationMap = std::map<std::string, PresentationInfo, std::less<>>;

// Ids that match no row are left out of the map, so callers treat them as missing presentations.
StoreResult<PresentationMap> read_presentations(sqlite3* db, const std::vector<ScheduleItem>& items) {
  std::vector<SqlValue> ids;
  for (const ScheduleItem& it : items)
    if (it.presentation_id) ids.emplace_back(*it.presentation_id);
  PresentationMap map;
  // With no ids no query runs, so a broken presentations table goes unnoticed for schedules whose
  // items have no presentation.
  if (ids.empty()) return map;
  std::string sql = "SELECT id, type, title, payload FROM presentations WHERE id IN (";
  // For three ids the list reads "?,?,?", bound in item order.
  for (std::size_t i = 0; i < ids.size(); ++i) sql += i ? ",?" : "?";
  sql += ")";
  CR_ASSIGN(Statement st, query(db, sql, ids));
  for (;;) {
    CR_ASSIGN(bool more, st.step());
    if (!more) break;
    Row r = st.row();
    CR_ASSIGN(std::string id, r.text(0));
    CR_ASSIGN(std::string type, r.text(1));
    CR_ASSIGN(std::string title, r.text(2));
    CR_ASSIGN(std::string payload, r.text(3));
    map[id] = PresentationInfo{std::move(type), std::move(title), parse_payload(payload)};
  }
  return map;
}

StoreResult<std::int64_t> count_of(sqlite3* db, std::string_view sql, const std::vector<SqlValue>& params) {
  CR_ASSIGN(Statement st, query(db, sql, params));
  CR_ASSIGN(auto n, first_row<std::int64_t>(st, [](const Row& r) { return r.i64(0); }));
  return n.value_or(0);
}

// Only a stored "video" counts as video; a missing id, a failed query or a missing row all give
// "image".
std::string media_type_of(sqlite3* db, const Json& payload) {
  auto id = payload_text(payload, "mediaId");
  if (!id) return "image";
  auto st = query(db, "SELECT media_type FROM media_assets WHERE id = ?1", {*id});
  if (!st) return "image";
  auto type = first_row<std::string>(*st, [](const Row& r) { return r.text(0); });
  return type && *type && **type == "video" ? "video" : "image";
}

// verseEnd - verseStart + 1, at least 0, saturating at the ends of the range.
std::int64_t range_length(std::int64_t start, std::int64_t end) {
  std::int64_t diff;
  // Example: start INT64_MIN and end INT64_MAX overflow with start below end, giving INT64_MAX;
  // the reverse order gives 0.
  if (__builtin_sub_overflow(end, start, &diff)) return start > end ? 0 : std::numeric_limits<std::int64_t>::max();
  if (diff < 0) return 0;
  // Adding 1 to INT64_MAX would overflow, so that difference is returned as it is; 1..10 gives 9 +
  // 1 = 10.
  return diff == std::numeric_limits<std::int64_t>::max() ? diff : diff + 1;
}

// Explicit modes count verses by arithmetic: one slide per verse, or three verses per slide
// rounded up. Any other mode, including a differently cased one, counts the chunks chunk_passage
// makes from the stored verses.
StoreResult<std::int64_t> scripture_slide_count(sqlite3* db, const Json& payload) {
  ScripturePayload sp = scripture_payload_from_json(payload);
  const std::string mode = payload_text(payload, "mode").value_or("");
  if (mode == "per-verse" || mode == "per-range") {
    std::int64_t n;
    if (sp.verse_end) {
      // A missing start counts from verse 1.
      n = range_length(sp.verse_start.value_or(1), *sp.verse_end);
    } else {
      CR_ASSIGN(n, count_of(db,
                            "select count(*) as n from bible_verses\n"
                            "                             where translation_id = ?1 and book_id = ?2 and chapter = ?3",
                            {sp.translation_id, sp.book_id, sp.chapter}));
    }
    // Example: 10 verses per range give 10 / 3 = 3, plus 1 for the remainder = 4.
    return mode == "per-verse" ? n : n / 3 + (n % 3 != 0 ? 1 : 0);
  }
  CR_ASSIGN(auto verses, list_verses_in_range(db, sp.translation_id, sp.book_id, sp.chapter, sp.verse_start,
                                              sp.verse_end));
  return static_cast<std::int64_t>(chunk_passage(verses).size());
}

}  // namespace

StoreResult<std::vector<ScheduleItemView>> build_schedule_view(sqlite3* db, std::string_view schedule_id) {
  CR_ASSIGN(std::vector<ScheduleItem> items, list_schedule_items(db, schedule_id));
  CR_ASSIGN(PresentationMap presentations, read_presentations(db, items));

  // Each song id is counted once, even when several presentations name it.
  std::map<std::string, std::int64_t, std::less<>> song_counts;
  for (const auto& [id, p] : presentations) {
    if (p.type != "song") continue;
    auto song_id = payload_text(p.payload, "songId");
    if (!song_id || song_counts.count(*song_id)) continue;
    CR_ASSIGN(std::int64_t n, count_of(db, "SELECT count(*) FROM song_slides WHERE song_id = ?1", {*song_id}));
    song_counts[*song_id] = n;
  }

  std::vector<ScheduleItemView> views;
  views.reserve(items.size());
  for (ScheduleItem& item : items) {
    ScheduleItemView v;
    v.id = std::move(item.id);
    v.position = item.position;
    v.notes = std::move(item.notes);
    const PresentationInfo* p = nullptr;
    if (item.presentation_id) {
      auto it = presentations.find(*item.presentation_id);
      if (it != presentations.end()) p = &it->second;
    }
    v.presentation_id = std::move(item.presentation_id);
    v.type = p ? p->type : "blank";
    // A label override wins even when it is empty.
    v.title = item.label_override ? *item.label_override : p ? p->title : "(empty item)";
    if (!p) {
      v.slide_count = 0;
    } else if (p->type == "song") {
      auto song_id = payload_text(p->payload, "songId");
      auto it = song_id ? song_counts.find(*song_id) : song_counts.end();
      // A leading 1 plus the song's stored slide rows; a payload without songId counts only 1.
      v.slide_count = it == song_counts.end() ? 1 : 1 + it->second;
    } else if (p->type == "media") {
      v.slide_count = 1;
      v.media_muted = payload_truthy(p->payload, "muted");
      v.media_fill = normalize_media_fill(payload_text(p->payload, "fill"), media_type_of(db, p->payload));
    } else if (p->type == "scripture") {
      CR_ASSIGN(v.slide_count, scripture_slide_count(db, p->payload));
    } else {
      // Any other type counts the entries of a "slides" array, and counts 0 when there is no such
      // array.
      auto slides = p->payload.is_object() ? p->payload.find("slides") : p->payload.end();
      v.slide_count = slides != p->payload.end() && slides->is_array() ? static_cast<std::int64_t>(slides->size()) : 0;
    }
    views.push_back(std::move(v));
  }
  return views;
}

}  // namespace cr::db
