/*
 * Reads and writes the presentations table, and converts presentations, their summaries and
 * scripture payloads to and from JSON. Row mappers turn SELECT * results into Presentation or
 * PresentationSummary by column name, and lookups go through query plus first_row or collect_rows,
 * so one bad column fails the call. save_presentation is the upsert path: it keeps an existing
 * row's created_at and folder and stores the payload with sorted keys.
 */
#include "cr/db/repos/presentations.hpp"

#include <algorithm>

#include "cr/common/time.hpp"
#include "cr/common/unicode.hpp"
#include "cr/common/uuid.hpp"
#include "cr/db/controller/payload_values.hpp"
#include "cr/db/like_pattern.hpp"

namespace cr::db {

namespace {

// Object keys in ascending byte order at every depth.
Json with_sorted_keys(const Json& v) {
  // Arrays keep their element order; only the objects inside them are rebuilt.
  if (v.is_array()) {
    Json out = Json::array();
    for (const Json& e : v) out.push_back(with_sorted_keys(e));
    return out;
  }
  if (!v.is_object()) return v;
  std::vector<std::string> keys;
  for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
  // Keys are sorted and reinserted because Json keeps keys in insertion order, as the to_json
  // outputs show; {"b":1,"a":{"z":null,"y":true}} becomes {"a":{"y":true,"z":null},"b":1}.
  std::sort(keys.begin(), keys.end());
  Json out = Json::object();
  for (const std::string& k : keys) out[k] = with_sorted_keys(v.at(k));
  return out;
}

}  // namespace

Json presentation_to_json(const Presentation& p) {
  Json j = Json::object();
  j["id"] = p.id;
  j["type"] = p.type;
  j["title"] = p.title;
  j["themeId"] = json_opt(p.theme_id);
  j["folderId"] = json_opt(p.folder_id);
  j["payload"] = p.payload;
  j["createdAt"] = p.created_at;
  j["updatedAt"] = p.updated_at;
  return j;
}

Json presentation_summary_to_json(const PresentationSummary& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["title"] = s.title;
  j["folderId"] = json_opt(s.folder_id);
  j["updatedAt"] = s.updated_at;
  return j;
}

Json scripture_payload_to_json(const ScripturePayload& p) {
  Json j = Json::object();
  j["translationId"] = p.translation_id;
  j["bookId"] = p.book_id;
  j["chapter"] = p.chapter;
  j["verseStart"] = json_opt(p.verse_start);
  j["verseEnd"] = json_opt(p.verse_end);
  j["mode"] = p.mode;
  return j;
}

ScripturePayload scripture_payload_from_json(const Json& payload) {
  ScripturePayload p;
  // mode starts as "auto" and stays so for a non-object payload or any mode other than per-verse
  // or per-range.
  p.mode = "auto";
  if (!payload.is_object()) return p;
  // Missing or wrongly typed fields fall back to empty text and chapter 0, and the verse bounds
  // stay empty.
  p.translation_id = payload_text(payload, "translationId").value_or("");
  p.book_id = payload_text(payload, "bookId").value_or("");
  p.chapter = payload_int(payload, "chapter").value_or(0);
  p.verse_start = payload_int(payload, "verseStart");
  p.verse_end = payload_int(payload, "verseEnd");
  auto mode = payload_text(payload, "mode");
  if (mode == "per-verse" || mode == "per-range") p.mode = *mode;
  return p;
}

StoreResult<Presentation> next_presentation_row(const Row& row) {
  Presentation p;
  CR_ASSIGN(p.id, row.text("id"));
  CR_ASSIGN(p.type, row.text("type"));
  CR_ASSIGN(p.title, row.text("title"));
  CR_ASSIGN(p.theme_id, row.opt_text("theme_id"));
  CR_ASSIGN(p.folder_id, row.opt_text("folder_id"));
  CR_ASSIGN(p.payload, row.text("payload"));
  CR_ASSIGN(p.created_at, row.text("created_at"));
  CR_ASSIGN(p.updated_at, row.text("updated_at"));
  return p;
}

StoreResult<PresentationSummary> next_presentation_summary_row(const Row& row) {
  PresentationSummary s;
  CR_ASSIGN(s.id, row.text("id"));
  CR_ASSIGN(s.title, row.text("title"));
  CR_ASSIGN(s.folder_id, row.opt_text("folder_id"));
  CR_ASSIGN(s.updated_at, row.text("updated_at"));
  return s;
}

Json parse_payload(std::string_view text) {
  // Duplicate keys are accepted and the last one wins. Any failure, including trailing text,
  // yields an empty object, while a valid array is returned as it is.
  auto parsed = parse_json_strict(text, {.allow_duplicate_keys = true});
  if (!parsed) return Json::object();
  return std::move(parsed).value();
}

StoreResult<std::optional<Presentation>> get_presentation(sqlite3* db, std::string_view id) {
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM presentations WHERE id = ?1", {id}));
  return first_row<Presentation>(st, next_presentation_row);
}

StoreResult<void> insert_presentation(sqlite3* db, std::string_view id, std::string_view type,
                                      std::string_view title, const std::optional<std::string>& theme_id,
                                      std::string_view payload) {
  std::string now = now_rfc3339();
  // One clock reading fills both timestamps, folder_id is always NULL, and with no conflict clause
  // a duplicate id makes the insert fail.
  CR_TRY(execute(db,
                 "INSERT INTO presentations (id, type, title, theme_id, folder_id, payload, created_at, updated_at)\n"
                 "         VALUES (?1, ?2, ?3, ?4, NULL, ?5, ?6, ?7)",
                 {id, type, title, theme_id, payload, now, now}));
  return {};
}

StoreResult<std::string> save_presentation(sqlite3* db, std::string_view type, std::string_view title,
                                           const std::optional<std::string>& id,
                                           const std::optional<std::string>& theme_id,
                                           const std::optional<std::string>& folder_id, const Json& payload) {
  std::string pid = id ? *id : new_uuid_v4();
  std::string now = now_rfc3339();

  struct Existing {
    std::string created_at;
    std::optional<std::string> folder_id;
  };
  std::optional<Existing> existing;
  if (id) {
    // An unreadable existing row counts as a new presentation.
    auto st = query(db, "SELECT created_at, folder_id FROM presentations WHERE id = ?1", {pid});
    if (st) {
      auto row = first_row<Existing>(*st, [](const Row& r) -> StoreResult<Existing> {
        Existing e;
        CR_ASSIGN(e.created_at, r.text(0));
        CR_ASSIGN(e.folder_id, r.opt_text(1));
        return e;
      });
      // A failed query, or an unreadable created_at or folder_id, leaves existing empty, so the
      // row is then saved as new.
      if (row) existing = std::move(*row);
    }
  }

  // An explicit folder_id wins, then the stored one, then NULL, so saving without a folder never
  // takes a sermon out of its folder.
  std::optional<std::string> folder = folder_id ? folder_id : existing ? existing->folder_id : std::nullopt;
  std::string created_at = existing ? existing->created_at : now;
  // The upsert replaces type, title, theme_id and payload outright, so a null theme_id clears a
  // stored theme; the payload is stored as compact text with sorted keys.
  CR_TRY(execute(db,
                 "INSERT INTO presentations (id, type, title, theme_id, folder_id, payload, created_at, updated_at)\n"
                 "         VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)\n"
                 "         ON CONFLICT(id) DO UPDATE SET\n"
                 "           type=excluded.type, title=excluded.title, theme_id=excluded.theme_id,\n"
                 "           folder_id=excluded.folder_id, payload=excluded.payload,\n"
                 "           created_at=excluded.created_at, updated_at=excluded.updated_at",
                 {pid, type, title, theme_id, folder, dump_json(with_sorted_keys(payload)), created_at, now}));
  return pid;
}

StoreResult<std::vector<PresentationSummary>> list_presentations(sqlite3* db, std::string_view type,
                                                                 const FolderFilter& filter) {
  std::string sql = "SELECT * FROM presentations WHERE type = ?1";
  std::vector<SqlValue> params = {type};
  // Any adds no condition, TopLevel keeps rows that have no folder, and Folder matches folder_id
  // exactly, so rows in a child folder are not included.
  switch (filter.kind) {
    case FolderFilter::Kind::Any: break;
    case FolderFilter::Kind::TopLevel: sql += " AND folder_id IS NULL"; break;
    case FolderFilter::Kind::Folder:
      params.emplace_back(filter.folder_id);
      // The placeholder number is taken from the params count after the push, so the folder id
      // binds as ?2 after the type as ?1.
      sql += " AND folder_id = ?" + std::to_string(params.size());
      break;
  }
  sql += " ORDER BY title ASC";
  return collect_presentation_summaries(db, sql, params);
}

StoreResult<std::vector<PresentationSummary>> collect_presentation_summaries(sqlite3* db, std::string_view sql,
                                                                             const std::vector<SqlValue>& params) {
  CR_ASSIGN(Statement st, query(db, sql, params));
  return collect_rows<PresentationSummary>(st, next_presentation_summary_row);
}

StoreResult<std::vector<PresentationSummary>> search_sermons(sqlite3* db, std::string_view query_text) {
  std::string_view trimmed = trim_unicode_white_space(query_text);
  if (trimmed.empty()) return std::vector<PresentationSummary>{};
  // like_contains_pattern escapes the query for a backslash ESCAPE, so %, _ and backslash match
  // literally, while SQLite's LIKE still ignores ASCII case.
  return collect_presentation_summaries(
      db, "SELECT * FROM presentations WHERE type = ?1 AND title LIKE ?2 ESCAPE '\\' ORDER BY title ASC",
      {"sermon", like_contains_pattern(trimmed)});
}

StoreResult<std::optional<Presentation>> find_presentation_by_payload(sqlite3* db, std::string_view type,
                                                                      std::string_view key, std::string_view value) {
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM presentations WHERE type = ?1", {type}));
  // All rows of the type are read before any payload is checked, so one unreadable row fails the
  // search even when another row matches.
  CR_ASSIGN(std::vector<Presentation> all, collect_rows<Presentation>(st, next_presentation_row));
  for (Presentation& p : all) {
    // Only a string value equal to value matches; the first match in row order is returned.
    if (payload_text(parse_payload(p.payload), key) == value) return std::optional<Presentation>(std::move(p));
  }
  return std::optional<Presentation>{};
}

StoreResult<void> remove_orphan_scripture_presentations(sqlite3* db) {
  // A scripture presentation survives only while some schedule_items row points at it; other types
  // are never deleted here.
  CR_TRY(execute(db,
                 "DELETE FROM presentations WHERE type = 'scripture' AND NOT EXISTS (\n"
                 "           SELECT 1 FROM schedule_items s WHERE s.presentation_id = presentations.id\n"
                 "         )"));
  return {};
}

}  // namespace cr::db
