#pragma once
// Presentations: one song, scripture passage, sermon, announcement or media
// asset that a schedule can show, with its type-specific JSON payload.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

struct Presentation {
  std::string id;
  std::string type;
  std::string title;
  std::optional<std::string> theme_id;
  std::optional<std::string> folder_id;
  std::string payload;  // JSON text as stored
  std::string created_at;
  std::string updated_at;
};

// One row of the sermon and announcement lists.
struct PresentationSummary {
  std::string id;
  std::string title;
  std::optional<std::string> folder_id;
  std::string updated_at;
};

// The payload of a scripture presentation.
struct ScripturePayload {
  std::string translation_id;
  std::string book_id;
  std::int64_t chapter = 0;
  std::optional<std::int64_t> verse_start;
  std::optional<std::int64_t> verse_end;
  std::string mode;
};

// Which folders a presentation list covers.
struct FolderFilter {
  enum class Kind { Any, TopLevel, Folder };
  Kind kind = Kind::Any;
  std::string folder_id;

  static FolderFilter any() { return {}; }
  static FolderFilter top_level() { return {Kind::TopLevel, {}}; }
  static FolderFilter folder(std::string id) { return {Kind::Folder, std::move(id)}; }
};

// The payload goes out as the stored text, a JSON string.
Json presentation_to_json(const Presentation& p);
Json presentation_summary_to_json(const PresentationSummary& s);
Json scripture_payload_to_json(const ScripturePayload& p);
// Lenient: a value of another kind counts as absent (texts "", chapter 0, no
// bounds), and a mode other than "per-verse" or "per-range" is "auto".
ScripturePayload scripture_payload_from_json(const Json& payload);

// Row readers, by column name.
StoreResult<Presentation> next_presentation_row(const Row& row);
StoreResult<PresentationSummary> next_presentation_summary_row(const Row& row);

// The parsed payload text, or an empty object when it is not JSON.
Json parse_payload(std::string_view text);

StoreResult<std::optional<Presentation>> get_presentation(sqlite3* db, std::string_view id);
// A new row, folder NULL, both timestamps now.
StoreResult<void> insert_presentation(sqlite3* db, std::string_view id, std::string_view type,
                                      std::string_view title, const std::optional<std::string>& theme_id,
                                      std::string_view payload);
// Inserts or updates by id (a new UUID when none is given) and gives the id.
// Without a folder id an existing row keeps its folder; created_at is kept.
// The payload is written compactly with its object keys in ascending order.
StoreResult<std::string> save_presentation(sqlite3* db, std::string_view type, std::string_view title,
                                           const std::optional<std::string>& id,
                                           const std::optional<std::string>& theme_id,
                                           const std::optional<std::string>& folder_id, const Json& payload);
// Summaries of one type, ordered by title.
StoreResult<std::vector<PresentationSummary>> list_presentations(sqlite3* db, std::string_view type,
                                                                 const FolderFilter& filter);
// Summaries of any statement over presentations.
StoreResult<std::vector<PresentationSummary>> collect_presentation_summaries(sqlite3* db, std::string_view sql,
                                                                             const std::vector<SqlValue>& params);
// Sermons whose title contains the trimmed query literally; an empty query
// gives an empty list without a statement.
StoreResult<std::vector<PresentationSummary>> search_sermons(sqlite3* db, std::string_view query_text);
// The first presentation of the type whose payload object holds `key` as a
// JSON string equal to `value`.
StoreResult<std::optional<Presentation>> find_presentation_by_payload(sqlite3* db, std::string_view type,
                                                                      std::string_view key, std::string_view value);
// Deletes scripture presentations that no schedule item uses.
StoreResult<void> remove_orphan_scripture_presentations(sqlite3* db);

}  // namespace cr::db
