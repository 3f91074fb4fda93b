#include "cr/db/seed.hpp"
#include "cr/db/statement.hpp"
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
    "  FROM bible_seed.bible_verses WHERE translation_id IN (SELECT id FROM missing_bibles);\n"
    "INSERT INTO bible_fts (translation_id, book_id, chapter, verse, verse_text)\n"
    "  SELECT translation_id, book_id, chapter, verse, verse_text\n"
    "  FROM bible_seed.bible_fts WHERE translation_id IN (SELECT id FROM missing_bibles);";

// The statement is finalised before the temporary table is dropped.
StoreResult<std::int64_t> count_missing(sqlite3* db) {
  CR_ASSIGN(auto st, query(db, "SELECT count(*) FROM missing_bibles"));
  CR_ASSIGN(auto n, first_row<std::int64_t>(st, [](const Row& r) { return r.i64(0); }));
  return n.value_or(0);
}

StoreResult<void> copy_in_transaction(sqlite3* db) {
  CR_TRY(execute_batch(db, kFindMissingSql));
  CR_ASSIGN(auto missing, count_missing(db));
  if (missing > 0) CR_TRY(execute_batch(db, kCopyMissingSql));
  CR_TRY(execute_batch(db, "DROP TABLE missing_bibles"));
  return execute_batch(db, "COMMIT");
}

}  // namespace

StoreResult<void> copy_missing_bibles(sqlite3* db, const std::filesystem::path& bible_seed) {
  // The seed is opened read-only and immutable; quotes and other specials in
  // the path are percent-encoded, so the path cannot end the SQL text.
  auto attach = "ATTACH DATABASE 'file:" + percent_encode_path(bible_seed.string()) +
                "?mode=ro&immutable=1' AS bible_seed";
  CR_TRY(execute_batch(db, attach));
  auto result = execute_batch(db, "BEGIN DEFERRED");
  if (result) {
    result = copy_in_transaction(db);
    if (!result) (void)execute_batch(db, "ROLLBACK");
  }
  (void)execute_batch(db, "DETACH DATABASE bible_seed");
  return result;
}

}  // namespace cr::db::seed
