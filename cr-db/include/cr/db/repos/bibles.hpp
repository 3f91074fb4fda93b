#pragma once
// Bible translations, books and verses (filled by the seed), and the
// full-text verse search.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

struct BibleTranslation {
  std::string id;
  std::string name;
  std::string language;
  std::string license;
  std::optional<std::string> copyright_holder;
  std::string versification;
  bool is_bundled = false;
};

struct BibleBook {
  std::string id;
  std::string translation_id;
  std::string name;
  std::int64_t book_number = 0;
  std::int64_t chapter_count = 0;
};

struct BibleVerse {
  std::string translation_id;
  std::string book_id;
  std::int64_t chapter = 0;
  std::int64_t verse = 0;
  std::string verse_text;
};

struct VerseSearchHit {
  std::string translation_id;
  std::string book_id;
  std::int64_t chapter = 0;
  std::int64_t verse = 0;
  std::string verse_text;
  std::string snippet;  // matched words in « », cuts marked …
};

Json bible_translation_to_json(const BibleTranslation& t);
Json bible_book_to_json(const BibleBook& b);
Json bible_verse_to_json(const BibleVerse& v);
Json verse_search_hit_to_json(const VerseSearchHit& h);

// Row readers; all by column name except the last verse reader.
StoreResult<BibleTranslation> next_bible_translation_row(const Row& row);
StoreResult<BibleBook> next_bible_book_row(const Row& row);
StoreResult<BibleVerse> next_bible_verse_row(const Row& row);
StoreResult<BibleVerse> next_bible_verse_row_by_index(const Row& row);
StoreResult<VerseSearchHit> next_verse_search_hit_row(const Row& row, std::string_view translation_id);

// By language, then id.
StoreResult<std::vector<BibleTranslation>> list_bible_translations(sqlite3* db);
// In canonical order.
StoreResult<std::vector<BibleBook>> list_bible_books(sqlite3* db, std::string_view translation_id);
// The chapter's verses within the bounds (an absent bound is an open end), by verse.
StoreResult<std::vector<BibleVerse>> list_passage_verses(sqlite3* db, std::string_view translation_id,
                                                         std::string_view book_id, std::int64_t chapter,
                                                         std::optional<std::int64_t> first,
                                                         std::optional<std::int64_t> last);
// The same rows, with the bounds written into the statement only when given.
StoreResult<std::vector<BibleVerse>> list_verses_in_range(sqlite3* db, std::string_view translation_id,
                                                          std::string_view book_id, std::int64_t chapter,
                                                          std::optional<std::int64_t> first,
                                                          std::optional<std::int64_t> last);

// The full-text query for what the operator typed: every word a quoted prefix
// term, all required; none when the text holds no word.
std::optional<std::string> verse_search_query(std::string_view text);
// At most 30 hits of one translation, best first. Any text is searched as
// words, never read as query syntax.
StoreResult<std::vector<VerseSearchHit>> search_verses(sqlite3* db, std::string_view translation_id,
                                                       std::string_view text);

}  // namespace cr::db
