#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "cr/db/connection.hpp"
#include "cr/db/seed.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/store.hpp"
#include "seed/phases.hpp"

namespace cr::db::seed {
namespace {

constexpr std::string_view kFindMissingSql =
    "DROP TABLE IF EXISTS temp.missing_bibles;\n"
    "         CREATE TEMP TABLE missing_bibles AS\n"
    "           SELECT id FROM bible_seed.bible_translations\n"
    "           WHERE id NOT IN (SELECT id FROM bible_translations)";

constexpr std::string_view kCopyMissingSql =
    "INSERT INTO bible_translations (id, name, language, license, copyright_holder, versification,\n"
    "                                is_bundled, file_sha, created_at)\n"
    "  SELECT id, name, language, license, copyright_holder, versification, is_bundled, file_sha, created_at\n"
    "  FROM bible_seed.bible_translations WHERE id IN (SELECT id FROM missing_bibles);\n"
    "INSERT INTO bible_books (id, translation_id, name, abbr, book_number, chapter_count)\n"
    "  SELECT id, translation_id, name, abbr, book_number, chapter_count\n"
    "  FROM bible_seed.bible_books WHERE translation_id IN (SELECT id FROM missing_bibles);\n"
    "INSERT INTO bible_verses (translation_id, book_id, chapter, verse, verse_text)\n"
    "  SELECT translation_id, book_id, chapter, verse, verse_text\n"
    "  FROM bible_seed.bible_verses WHERE translation_id IN (SELECT id FROM missing_bibles);";

// Tokenises every verse again: about a second for three translations.
constexpr std::string_view kIndexMissingSql =
    "INSERT INTO bible_fts (translation_id, book_id, chapter, verse, verse_text)\n"
    "  SELECT translation_id, book_id, chapter, verse, verse_text\n"
    "  FROM bible_seed.bible_fts WHERE translation_id IN (SELECT id FROM missing_bibles);";

// The seed's whole index, table by table, in place of an empty one of the same definition.
constexpr std::string_view kCopyIndexSql =
    "DELETE FROM main.bible_fts_data; DELETE FROM main.bible_fts_idx; DELETE FROM main.bible_fts_config;\n"
    "INSERT INTO main.bible_fts_data SELECT * FROM bible_seed.bible_fts_data;\n"
    "INSERT INTO main.bible_fts_idx SELECT * FROM bible_seed.bible_fts_idx;\n"
    "INSERT INTO main.bible_fts_content SELECT * FROM bible_seed.bible_fts_content;\n"
    "INSERT INTO main.bible_fts_docsize SELECT * FROM bible_seed.bible_fts_docsize;\n"
    "INSERT INTO main.bible_fts_config SELECT * FROM bible_seed.bible_fts_config;";

constexpr std::string_view kWholeIndexFitsSql =
    "SELECT (SELECT count(*) FROM missing_bibles) = (SELECT count(*) FROM bible_seed.bible_translations)\n"
    "   AND NOT EXISTS (SELECT 1 FROM main.bible_fts_content)\n"
    "   AND NOT EXISTS (SELECT 1 FROM main.bible_fts_docsize),\n"
    "  (SELECT sql FROM main.sqlite_master WHERE name = 'bible_fts'),\n"
    "  (SELECT sql FROM bible_seed.sqlite_master WHERE name = 'bible_fts')";

// The statement is finalised before the temporary table is dropped.
StoreResult<std::int64_t> count_missing(sqlite3* db) {
  CR_ASSIGN(auto st, query(db, "SELECT count(*) FROM missing_bibles"));
  CR_ASSIGN(auto n, first_row<std::int64_t>(st, [](const Row& r) { return r.i64(0); }));
  return n.value_or(0);
}

std::string without_spaces(std::string s) {
  std::erase_if(s, [](unsigned char c) { return std::isspace(c) != 0; });
  return s;
}

// The seed's index can stand as the store's when every seed translation is missing,
// the store's index is empty and both were declared alike.
StoreResult<bool> whole_index_fits(sqlite3* db) {
  CR_ASSIGN(auto st, query(db, kWholeIndexFitsSql));
  CR_ASSIGN(auto fits, first_row<bool>(st, [](const Row& r) -> StoreResult<bool> {
              if (r.is_null(1) || r.is_null(2)) return false;
              CR_ASSIGN(auto all_missing_and_empty, r.flag(0));
              CR_ASSIGN(auto store_sql, r.text(1));
              CR_ASSIGN(auto seed_sql, r.text(2));
              return all_missing_and_empty && without_spaces(store_sql) == without_spaces(seed_sql);
            }));
  return fits.value_or(false);
}

StoreResult<void> copy_in_transaction(sqlite3* db, bool may_copy_index) {
  CR_TRY(execute_batch(db, kFindMissingSql));
  CR_ASSIGN(auto missing, count_missing(db));
  if (missing > 0) {
    CR_TRY(execute_batch(db, kCopyMissingSql));
    bool whole = false;
    if (may_copy_index) {
      CR_ASSIGN(whole, whole_index_fits(db));
    }
    CR_TRY(execute_batch(db, whole ? kCopyIndexSql : kIndexMissingSql));
  }
  CR_TRY(execute_batch(db, "DROP TABLE missing_bibles"));
  return execute_batch(db, "COMMIT");
}

StoreResult<void> copy_on(sqlite3* db, const std::filesystem::path& bible_seed, bool may_copy_index) {
  // The seed is opened read-only and immutable; quotes and other specials in
  // the path are percent-encoded, so the path cannot end the SQL text.
  auto attach = "ATTACH DATABASE 'file:" + percent_encode_path(bible_seed.string()) +
                "?mode=ro&immutable=1' AS bible_seed";
  CR_TRY(execute_batch(db, attach));
  auto result = execute_batch(db, "BEGIN DEFERRED");
  if (result) {
    result = copy_in_transaction(db, may_copy_index);
    if (!result) (void)execute_batch(db, "ROLLBACK");
  }
  (void)execute_batch(db, "DETACH DATABASE bible_seed");
  return result;
}

}  // namespace

// The copy runs on a connection of its own to the store's file. Its full-text table is
// never read before the index tables are written under it, so it cannot hold a stale
// picture of them, and the caller's connection reads the new index at its next
// statement, as after any other connection's commit. A store without a file is
// copied on the caller's connection, verse by verse.
StoreResult<void> copy_missing_bibles(sqlite3* db, const std::filesystem::path& bible_seed) {
  const char* file = sqlite3_db_filename(db, "main");
  if (file == nullptr || *file == '\0') return copy_on(db, bible_seed, false);
  CR_ASSIGN(Connection own, connect_store_file(file, SQLITE_OPEN_READWRITE));
  return copy_on(own.get(), bible_seed, true);
}

}  // namespace cr::db::seed
