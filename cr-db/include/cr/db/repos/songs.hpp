#pragma once
// Songs with their sections, slides and default arrangement.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/common/time.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

struct Song {
  std::string id;
  std::string title;
  std::optional<std::string> author;
  std::optional<std::string> copyright;
  std::optional<std::string> ccli_number;
  // Stored and returned as given; never parsed.
  std::optional<std::string> themes;
  std::optional<std::string> key_signature;
  std::optional<std::int64_t> tempo_bpm;
  std::optional<std::string> notes;
  std::optional<std::string> default_theme_id;
  std::optional<std::int64_t> lines_per_slide;
  std::optional<std::string> slide_mode;
  std::string created_at;
  std::string updated_at;
  bool operator==(const Song&) const = default;
};

struct SongSection {
  std::string id;
  std::string song_id;
  std::string label;
  std::string kind;
  std::int64_t sort_order = 0;
  std::optional<std::string> repeat_hint;
  bool operator==(const SongSection&) const = default;
};

struct SongSlide {
  std::string id;
  std::string song_id;
  std::string section_id;
  std::int64_t slide_index_in_section = 0;
  std::vector<std::string> lines;
  std::optional<std::string> theme_id;
  bool operator==(const SongSlide&) const = default;
};

struct SongSectionDetail {
  SongSection section;
  std::vector<SongSlide> slides;  // ascending slide_index_in_section
};

struct SongDetail {
  Song song;
  std::vector<SongSectionDetail> sections;  // ascending sort_order
  // Indexes into `sections` in singing order; an index may repeat.
  std::vector<std::size_t> arrangement;
};

struct SongHeader {
  std::string id;
  std::string title;
  std::optional<std::string> author;
  std::optional<std::string> copyright;
  std::optional<std::string> ccli_number;
  std::optional<std::string> default_theme_id;
  bool operator==(const SongHeader&) const = default;
};

// What the song save writes: the song's fields, its sections already cut
// into slides, and the arrangement as positions in `sections`.
struct SongSectionSave {
  std::string label;
  std::string kind;
  std::vector<std::vector<std::string>> slides;
};

// A song's own fields as a save gives them.
struct SongFields {
  std::optional<std::string> id;  // none: a new identifier
  std::string title;
  std::optional<std::string> author;
  std::optional<std::string> copyright;
  std::optional<std::string> ccli_number;
  std::optional<std::string> themes;
  std::optional<std::string> key_signature;
  std::optional<std::int64_t> tempo_bpm;
  std::optional<std::string> notes;
  std::optional<std::string> default_theme_id;
  std::optional<std::int64_t> lines_per_slide;
  std::optional<std::string> slide_mode;  // none stores "auto"
};

struct SongSave : SongFields {
  std::vector<SongSectionSave> sections;
  std::optional<std::vector<std::uint64_t>> arrangement;  // none: every section once, in order
};

Json song_to_json(const Song& s);
Json song_slide_to_json(const SongSlide& s);
Json song_section_detail_to_json(const SongSectionDetail& s);
Json song_detail_to_json(const SongDetail& d);

// Row readers. Song, section and slide rows by column name; pairs by position.
StoreResult<Song> song_from_row(const Row& row);
StoreResult<std::optional<SongSection>> next_song_section_row(Statement& st);
StoreResult<std::optional<SongSlide>> next_song_slide_row(Statement& st);
StoreResult<std::optional<std::pair<std::string, std::string>>> next_string_pair_row(Statement& st);

// Binds the parameters to a statement over songs and maps every row.
StoreResult<std::vector<Song>> collect_songs(Statement& st, const std::vector<SqlValue>& params);
// Binds the parameters and gives the first two text columns of every row.
StoreResult<std::vector<std::pair<std::string, std::string>>> collect_string_pairs(
    Statement& st, const std::vector<SqlValue>& params);

// Ordered by title. A blank query lists every song; otherwise the trimmed
// query is matched literally (its % and _ included) anywhere in title or author.
StoreResult<std::vector<Song>> list_songs(sqlite3* db, const std::optional<std::string>& query);
StoreResult<std::optional<SongDetail>> get_song(sqlite3* db, std::string_view id);
StoreResult<std::optional<SongHeader>> get_song_header(sqlite3* db, std::string_view id);
// The default arrangement's sequence text; no row is the no-row error.
StoreResult<std::string> get_default_arrangement(sqlite3* db, std::string_view song_id);
StoreResult<int> insert_default_arrangement(sqlite3* db, std::string_view id, std::string_view song_id,
                                            std::string_view sequence);
StoreResult<void> delete_song(sqlite3* db, std::string_view id);

// Work that must commit or roll back with the song, given the song's id.
using SongSaveStep = std::function<StoreResult<void>(const std::string& song_id)>;

// In one transaction: upserts the song row (keeping its first created_at),
// replaces its sections, slides and default arrangement, then runs
// `before_commit` when given. Gives the song's id.
StoreResult<std::string> save_song(sqlite3* db, const SongSave& input, const std::string& now = now_rfc3339(),
                                   const SongSaveStep& before_commit = {});

// The ids at the given positions, in their order; positions past the end skipped.
std::vector<std::string> pick_section_ids(const std::vector<std::uint64_t>& positions,
                                          const std::vector<std::string>& ids);
std::string to_json_string_list(const std::vector<std::string>& items);
std::optional<std::vector<std::string>> parse_string_list(std::string_view text);

// A slide's stored text: its lines joined by single line feeds.
std::string join_slide_lines(const std::vector<std::string>& lines);
// The inverse: "" is one empty line, a trailing line feed a trailing empty line.
std::vector<std::string> split_slide_lines(std::string_view text);

}  // namespace cr::db
