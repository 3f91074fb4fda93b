/*
 * Reads the bible tables into plain structs and JSON objects with camelCase keys, and runs
 * full-text verse search. Rows are read either by column name or, through read_verse, by position.
 * The two passage readers return the same verses: one uses a fixed statement whose NULL tests skip
 * absent bounds, the other builds its statement with only the bounds given. Search turns user text
 * into quoted prefix terms; text with no words returns no hits without touching the database.
 * Otherwise kSearchSql ranks one translation's matches and returns at most kSearchLimit rows with
 * snippets.
 */
#include "cr/db/repos/bibles.hpp"

#include "cr/common/unicode.hpp"

namespace cr::db {

namespace {

// Upper bound on search hits, bound to ?3.
constexpr std::int64_t kSearchLimit = 30;

// The rowid bounds only drop rows that the translation test would drop, so
// they change no answer: ranks are computed over the whole index either way.
// They let the index rank one translation's rows instead of every
// translation's; the seed copies each translation's rows in one run, so its
// first and last rowid enclose little else. They are read from the index's
// copy of the rows, bible_fts_content (c0 is translation_id, indexed); no such
// translation gives 0..0.
constexpr std::string_view kSearchSql =
    "SELECT v.book_id, v.chapter, v.verse, v.verse_text,\n"
    "                snippet(bible_fts, 4, '\xC2\xAB', '\xC2\xBB', '\xE2\x80\xA6', 12) as snippet\n"
    "         from bible_fts\n"
    "         join bible_verses v on v.translation_id = bible_fts.translation_id\n"
    "            and v.book_id = bible_fts.book_id\n"
    "            and v.chapter = bible_fts.chapter\n"
    "            and v.verse = bible_fts.verse\n"
    "         where bible_fts match ?1\n"
    "           and bible_fts.translation_id = ?2\n"
    "           and bible_fts.rowid between\n"
    "             coalesce((select id from bible_fts_content where c0 = ?2 order by id limit 1), 0)\n"
    "             and coalesce((select id from bible_fts_content where c0 = ?2 order by id desc limit 1), 0)\n"
    "         order by rank\n"
    "         limit ?3";

// These eight characters become spaces before the text is split into words, so "John 3:16" gives
// three words and "don't" two, and none of them reaches the match expression.
bool stripped_from_query(char c) {
  switch (c) {
    case '\'': case '"': case '(': case ')': case '*': case ':': case '^': case '%': return true;
    default: return false;
  }
}

// Shared reader for both access styles: ReadAt supplies text(i) and i64(i) for positions 0..4 in
// the order translation_id, book_id, chapter, verse, verse_text, so a Row read by index must
// select those columns in that order. A column that fails to read fails the whole row.
template <class ReadAt>
StoreResult<BibleVerse> read_verse(ReadAt&& at) {
  BibleVerse v;
  CR_ASSIGN(v.translation_id, at.text(0));
  CR_ASSIGN(v.book_id, at.text(1));
  CR_ASSIGN(v.chapter, at.i64(2));
  CR_ASSIGN(v.verse, at.i64(3));
  CR_ASSIGN(v.verse_text, at.text(4));
  return v;
}

// Column i of the verse list, looked up by its name.
struct ByName {
  // Held by reference, so a ByName must not outlive the row it adapts.
  const Row& row;
  // Maps the positions read_verse uses to names, so a statement may select these columns in any
  // order.
  static constexpr std::string_view kNames[] = {"translation_id", "book_id", "chapter", "verse", "verse_text"};
  StoreResult<std::string> text(int i) const { return row.text(kNames[i]); }
  StoreResult<std::int64_t> i64(int i) const { return row.i64(kNames[i]); }
};

}  // namespace

Json bible_translation_to_json(const BibleTranslation& t) {
  Json j = Json::object();
  j["id"] = t.id;
  j["name"] = t.name;
  j["language"] = t.language;
  j["license"] = t.license;
  // An absent holder becomes JSON null, not an empty string.
  j["copyrightHolder"] = json_opt(t.copyright_holder);
  j["versification"] = t.versification;
  j["isBundled"] = t.is_bundled;
  return j;
}

Json bible_book_to_json(const BibleBook& b) {
  Json j = Json::object();
  j["id"] = b.id;
  j["translationId"] = b.translation_id;
  j["name"] = b.name;
  j["bookNumber"] = b.book_number;
  j["chapterCount"] = b.chapter_count;
  return j;
}

Json bible_verse_to_json(const BibleVerse& v) {
  Json j = Json::object();
  j["translationId"] = v.translation_id;
  j["bookId"] = v.book_id;
  j["chapter"] = v.chapter;
  j["verse"] = v.verse;
  j["text"] = v.verse_text;
  return j;
}

Json verse_search_hit_to_json(const VerseSearchHit& h) {
  Json j = Json::object();
  j["translationId"] = h.translation_id;
  j["bookId"] = h.book_id;
  j["chapter"] = h.chapter;
  j["verse"] = h.verse;
  j["text"] = h.verse_text;
  j["snippet"] = h.snippet;
  return j;
}

// Reads by column name, so the SELECT must name these columns.
StoreResult<BibleTranslation> next_bible_translation_row(const Row& row) {
  BibleTranslation t;
  CR_ASSIGN(t.id, row.text("id"));
  CR_ASSIGN(t.name, row.text("name"));
  CR_ASSIGN(t.language, row.text("language"));
  CR_ASSIGN(t.license, row.text("license"));
  CR_ASSIGN(t.copyright_holder, row.opt_text("copyright_holder"));
  CR_ASSIGN(t.versification, row.text("versification"));
  CR_ASSIGN(t.is_bundled, row.flag("is_bundled"));
  return t;
}

StoreResult<BibleBook> next_bible_book_row(const Row& row) {
  BibleBook b;
  CR_ASSIGN(b.id, row.text("id"));
  CR_ASSIGN(b.translation_id, row.text("translation_id"));
  CR_ASSIGN(b.name, row.text("name"));
  CR_ASSIGN(b.book_number, row.i64("book_number"));
  CR_ASSIGN(b.chapter_count, row.i64("chapter_count"));
  return b;
}

// Reads by name; list_passage_verses uses it.
StoreResult<BibleVerse> next_bible_verse_row(const Row& row) { return read_verse(ByName{row}); }

// Reads by position and relies on the SELECT order in list_verses_in_range.
StoreResult<BibleVerse> next_bible_verse_row_by_index(const Row& row) { return read_verse(row); }

StoreResult<VerseSearchHit> next_verse_search_hit_row(const Row& row, std::string_view translation_id) {
  VerseSearchHit h;
  // The search statement does not select translation_id, so it is taken from the caller's argument
  // and every hit carries the requested id.
  h.translation_id = translation_id;
  CR_ASSIGN(h.book_id, row.text("book_id"));
  CR_ASSIGN(h.chapter, row.i64("chapter"));
  CR_ASSIGN(h.verse, row.i64("verse"));
  CR_ASSIGN(h.verse_text, row.text("verse_text"));
  CR_ASSIGN(h.snippet, row.text("snippet"));
  return h;
}

// Sorted by language, then id, so English KJV and WEB come before Spanish RVR.
StoreResult<std::vector<BibleTranslation>> list_bible_translations(sqlite3* db) {
  CR_ASSIGN(Statement st, query(db,
                                "SELECT id, name, language, license, copyright_holder, versification, is_bundled\n"
                                "         FROM bible_translations\n"
                                "         ORDER BY language ASC, id ASC"));
  return collect_rows<BibleTranslation>(st, next_bible_translation_row);
}

// Returns only the given translation's books, in book_number order.
StoreResult<std::vector<BibleBook>> list_bible_books(sqlite3* db, std::string_view translation_id) {
  CR_ASSIGN(Statement st, query(db,
                                "SELECT id, translation_id, name, book_number, chapter_count\n"
                                "         FROM bible_books\n"
                                "         WHERE translation_id = ?1\n"
                                "         ORDER BY book_number ASC",
                                {translation_id}));
  return collect_rows<BibleBook>(st, next_bible_book_row);
}

StoreResult<std::vector<BibleVerse>> list_passage_verses(sqlite3* db, std::string_view translation_id,
                                                         std::string_view book_id, std::int64_t chapter,
                                                         std::optional<std::int64_t> first,
                                                         std::optional<std::int64_t> last) {
  // ?4 and ?5 may be bound to NULL, and the IS NULL tests turn a missing bound into no constraint;
  // a first above the last matches nothing.
  CR_ASSIGN(Statement st, query(db,
                                "SELECT translation_id, book_id, chapter, verse, verse_text\n"
                                "         FROM bible_verses\n"
                                "         WHERE translation_id = ?1 AND book_id = ?2 AND chapter = ?3\n"
                                "           AND (?4 IS NULL OR verse >= ?4)\n"
                                "           AND (?5 IS NULL OR verse <= ?5)\n"
                                "         ORDER BY verse ASC",
                                {translation_id, book_id, chapter, first, last}));
  return collect_rows<BibleVerse>(st, next_bible_verse_row);
}

StoreResult<std::vector<BibleVerse>> list_verses_in_range(sqlite3* db, std::string_view translation_id,
                                                          std::string_view book_id, std::int64_t chapter,
                                                          std::optional<std::int64_t> first,
                                                          std::optional<std::int64_t> last) {
  std::string sql =
      "SELECT translation_id, book_id, chapter, verse, verse_text FROM bible_verses\n"
      "         WHERE translation_id = ?1 AND book_id = ?2 AND chapter = ?3";
  // Placeholders are numbered by the parameter count after each push: with both bounds, first is
  // ?4 and last ?5; with only last, it becomes ?4.
  std::vector<SqlValue> params = {translation_id, book_id, chapter};
  if (first) {
    params.emplace_back(*first);
    sql += " AND verse >= ?" + std::to_string(params.size());
  }
  if (last) {
    params.emplace_back(*last);
    sql += " AND verse <= ?" + std::to_string(params.size());
  }
  sql += " ORDER BY verse ASC";
  CR_ASSIGN(Statement st, query(db, sql, params));
  // Columns are read by position, matching the SELECT order read_verse expects.
  return collect_rows<BibleVerse>(st, next_bible_verse_row_by_index);
}

std::optional<std::string> verse_search_query(std::string_view text) {
  std::string cleaned(text);
  for (char& c : cleaned)
    if (stripped_from_query(c)) c = ' ';
  // Each word becomes a quoted prefix term, and FTS5 joins space-separated terms with AND, so
  // every word must match; e.g. "  God   created " gives "God"* "created"*.
  std::string out;
  for (std::string_view word : split_unicode_white_space(cleaned)) {
    // A quoted string is always a plain term to the full-text engine, so a
    // hyphen, a full stop or AND/OR/NEAR/NOT inside it is only text. The eight
    // stripped characters include the quote, so the word needs no escaping.
    if (!out.empty()) out += ' ';
    out += '"';
    out += word;
    out += "\"*";
  }
  // No words, as with white space or stripped characters only, gives nullopt.
  if (out.empty()) return std::nullopt;
  return out;
}

StoreResult<std::vector<VerseSearchHit>> search_verses(sqlite3* db, std::string_view translation_id,
                                                       std::string_view text) {
  auto fts_query = verse_search_query(text);
  // Without terms the statement never runs, so no hits come back even if the search table is
  // missing.
  if (!fts_query) return std::vector<VerseSearchHit>{};
  // Bound as ?1 match expression, ?2 translation, ?3 limit.
  CR_ASSIGN(Statement st, query(db, kSearchSql, {*fts_query, translation_id, kSearchLimit}));
  return collect_rows<VerseSearchHit>(st, [&](const Row& row) { return next_verse_search_hit_row(row, translation_id); });
}

}  // namespace cr::db
