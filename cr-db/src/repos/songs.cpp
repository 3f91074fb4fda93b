/*
 * Persists songs with their ordered sections, per-section slides and one default arrangement, and
 * turns them back into nested records and JSON. A save runs inside one transaction. It upserts the
 * song row, then deletes the sections and reinserts them with fresh ids. Slides are stored as
 * newline-joined text, and arrangement positions are translated into the new section ids and
 * stored as a JSON string list. A read reverses this, loading sections by sort_order and slides by
 * index and mapping stored ids back to positions, and any column of an unexpected type fails the
 * whole read.
 */
#include "cr/db/repos/songs.hpp"

#include <unordered_map>

#include "cr/common/unicode.hpp"
#include "cr/common/uuid.hpp"
#include "cr/db/like_pattern.hpp"
#include "cr/db/transaction.hpp"

namespace cr::db {

namespace {

constexpr std::string_view kSectionsSql = "SELECT * FROM song_sections WHERE song_id = ?1 ORDER BY sort_order ASC";
constexpr std::string_view kSlidesSql =
    "SELECT * FROM song_slides WHERE song_id = ?1 ORDER BY slide_index_in_section ASC";

// The update branch overwrites every column, created_at included, so save_song must pass the
// stored creation time back in to keep it.
constexpr std::string_view kUpsertSongSql =
    "INSERT INTO songs (id, title, author, copyright, ccli_number, themes, key_signature,\n"
    "    tempo_bpm, notes, default_theme_id, lines_per_slide, slide_mode,\n"
    "    created_at, updated_at)\n"
    "  VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14)\n"
    "  ON CONFLICT(id) DO UPDATE SET\n"
    "    title=excluded.title, author=excluded.author, copyright=excluded.copyright,\n"
    "    ccli_number=excluded.ccli_number, themes=excluded.themes, key_signature=excluded.key_signature,\n"
    "    tempo_bpm=excluded.tempo_bpm, notes=excluded.notes, default_theme_id=excluded.default_theme_id,\n"
    "    lines_per_slide=excluded.lines_per_slide, slide_mode=excluded.slide_mode,\n"
    "    created_at=excluded.created_at, updated_at=excluded.updated_at";

StoreResult<SongSection> section_from_row(const Row& r) {
  SongSection s;
  CR_ASSIGN(s.id, r.text("id"));
  CR_ASSIGN(s.song_id, r.text("song_id"));
  CR_ASSIGN(s.label, r.text("label"));
  CR_ASSIGN(s.kind, r.text("kind"));
  // sort_order is read as an integer; a text value fails the read.
  CR_ASSIGN(s.sort_order, r.i64("sort_order"));
  CR_ASSIGN(s.repeat_hint, r.opt_text("repeat_hint"));
  return s;
}

StoreResult<SongSlide> slide_from_row(const Row& r) {
  SongSlide s;
  CR_ASSIGN(s.id, r.text("id"));
  CR_ASSIGN(s.song_id, r.text("song_id"));
  CR_ASSIGN(s.section_id, r.text("section_id"));
  CR_ASSIGN(s.slide_index_in_section, r.i64("slide_index_in_section"));
  CR_ASSIGN(std::string lines, r.text("lines"));
  // The stored text is split back into lines at each newline.
  s.lines = split_slide_lines(lines);
  CR_ASSIGN(s.theme_id, r.opt_text("theme_id"));
  return s;
}

StoreResult<SongHeader> header_from_row(const Row& r) {
  SongHeader h;
  CR_ASSIGN(h.id, r.text(0));
  CR_ASSIGN(h.title, r.text(1));
  CR_ASSIGN(h.author, r.opt_text(2));
  CR_ASSIGN(h.copyright, r.opt_text(3));
  CR_ASSIGN(h.ccli_number, r.opt_text(4));
  CR_ASSIGN(h.default_theme_id, r.opt_text(5));
  return h;
}

StoreResult<std::pair<std::string, std::string>> pair_from_row(const Row& r) {
  // Both columns must be text; an integer column fails the read.
  CR_ASSIGN(std::string a, r.text(0));
  CR_ASSIGN(std::string b, r.text(1));
  return std::pair{std::move(a), std::move(b)};
}

// Reads every remaining row with one of the `next_..._row` readers.
template <class T>
StoreResult<std::vector<T>> drain(Statement& st, StoreResult<std::optional<T>> (*next)(Statement&)) {
  // Calls next on the same statement until it reports no row, with each call giving the following
  // row; the first error ends the drain and is returned.
  std::vector<T> out;
  for (;;) {
    CR_ASSIGN(std::optional<T> item, next(st));
    if (!item) return out;
    out.push_back(std::move(*item));
  }
}

StoreResult<std::string> created_at_or(sqlite3* db, const std::string& id, const std::string& now) {
  CR_ASSIGN(Statement st, query(db, "SELECT created_at FROM songs WHERE id = ?1", {id}));
  // Returns the creation time of an existing song, or now when the row is missing.
  CR_ASSIGN(std::optional<std::string> at, first_row<std::string>(st, [](const Row& r) { return r.text(0); }));
  return at ? *at : now;
}

// Steps between BEGIN and COMMIT of the song save.
StoreResult<void> write_song(sqlite3* db, const std::string& id, const SongSave& in, const std::string& created_at,
                             const std::string& now) {
  // A missing slide_mode is stored as "auto".
  CR_TRY(execute(db, kUpsertSongSql,
                 {id, in.title, in.author, in.copyright, in.ccli_number, in.themes, in.key_signature, in.tempo_bpm,
                  in.notes, in.default_theme_id, in.lines_per_slide, in.slide_mode.value_or("auto"), created_at,
                  now}));
  // Old sections are removed on every save, and the tests show their slides go too: only the new
  // slides remain after a second save.
  CR_TRY(execute(db, "DELETE FROM song_sections WHERE song_id = ?1", {id}));
  std::vector<std::string> section_ids;
  for (std::size_t p = 0; p < in.sections.size(); ++p) {
    const SongSectionSave& section = in.sections[p];
    // Section ids are new on every save, so ids from an earlier read no longer match after saving.
    std::string section_id = new_uuid_v4();
    CR_TRY(execute(db,
                   "INSERT INTO song_sections (id, song_id, label, kind, sort_order, repeat_hint)\n"
                   "  VALUES (?1,?2,?3,?4,?5,NULL)",
                   {section_id, id, section.label, section.kind, static_cast<std::int64_t>(p)}));
    for (std::size_t s = 0; s < section.slides.size(); ++s) {
      CR_TRY(execute(db,
                     "INSERT INTO song_slides (id, song_id, section_id, slide_index_in_section, lines, theme_id)\n"
                     "  VALUES (?1,?2,?3,?4,?5,NULL)",
                     {new_uuid_v4(), id, section_id, static_cast<std::int64_t>(s),
                      join_slide_lines(section.slides[s])}));
    }
    section_ids.push_back(std::move(section_id));
  }
  // Positions index into the ids just created. With no arrangement every section appears once in
  // order, while an empty arrangement stays empty.
  std::vector<std::string> sequence = in.arrangement ? pick_section_ids(*in.arrangement, section_ids) : section_ids;
  // Clearing first leaves exactly one arrangement row per song after a save, the default one.
  CR_TRY(execute(db, "DELETE FROM song_arrangements WHERE song_id = ?1", {id}));
  CR_TRY(insert_default_arrangement(db, new_uuid_v4(), id, to_json_string_list(sequence)));
  return {};
}

}  // namespace

Json song_to_json(const Song& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["title"] = s.title;
  j["author"] = json_opt(s.author);
  j["copyright"] = json_opt(s.copyright);
  j["ccliNumber"] = json_opt(s.ccli_number);
  j["themes"] = json_opt(s.themes);
  j["keySignature"] = json_opt(s.key_signature);
  j["tempoBpm"] = json_opt(s.tempo_bpm);
  j["notes"] = json_opt(s.notes);
  j["defaultThemeId"] = json_opt(s.default_theme_id);
  j["linesPerSlide"] = json_opt(s.lines_per_slide);
  j["slideMode"] = json_opt(s.slide_mode);
  j["createdAt"] = s.created_at;
  j["updatedAt"] = s.updated_at;
  return j;
}

Json song_slide_to_json(const SongSlide& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["songId"] = s.song_id;
  j["sectionId"] = s.section_id;
  j["slideIndexInSection"] = s.slide_index_in_section;
  j["lines"] = s.lines;
  j["themeId"] = json_opt(s.theme_id);
  return j;
}

Json song_section_detail_to_json(const SongSectionDetail& d) {
  const SongSection& s = d.section;
  Json j = Json::object();
  j["id"] = s.id;
  j["songId"] = s.song_id;
  j["label"] = s.label;
  j["kind"] = s.kind;
  j["sortOrder"] = s.sort_order;
  j["repeatHint"] = json_opt(s.repeat_hint);
  j["slides"] = Json::array();
  // Slides keep the order they have in the section detail.
  for (const SongSlide& slide : d.slides) j["slides"].push_back(song_slide_to_json(slide));
  return j;
}

Json song_detail_to_json(const SongDetail& d) {
  Json j = song_to_json(d.song);
  j["sections"] = Json::array();
  for (const SongSectionDetail& s : d.sections) j["sections"].push_back(song_section_detail_to_json(s));
  j["arrangement"] = Json::array();
  // Arrangement entries are indexes into the sections array, written as unsigned numbers.
  for (std::size_t i : d.arrangement) j["arrangement"].push_back(static_cast<std::uint64_t>(i));
  return j;
}

StoreResult<Song> song_from_row(const Row& r) {
  Song s;
  CR_ASSIGN(s.id, r.text("id"));
  CR_ASSIGN(s.title, r.text("title"));
  CR_ASSIGN(s.author, r.opt_text("author"));
  CR_ASSIGN(s.copyright, r.opt_text("copyright"));
  CR_ASSIGN(s.ccli_number, r.opt_text("ccli_number"));
  CR_ASSIGN(s.themes, r.opt_text("themes"));
  CR_ASSIGN(s.key_signature, r.opt_text("key_signature"));
  // tempo_bpm and lines_per_slide are optional integers; a real or text value fails the read.
  CR_ASSIGN(s.tempo_bpm, r.opt_i64("tempo_bpm"));
  CR_ASSIGN(s.notes, r.opt_text("notes"));
  CR_ASSIGN(s.default_theme_id, r.opt_text("default_theme_id"));
  CR_ASSIGN(s.lines_per_slide, r.opt_i64("lines_per_slide"));
  CR_ASSIGN(s.slide_mode, r.opt_text("slide_mode"));
  CR_ASSIGN(s.created_at, r.text("created_at"));
  CR_ASSIGN(s.updated_at, r.text("updated_at"));
  return s;
}

StoreResult<std::optional<SongSection>> next_song_section_row(Statement& st) {
  // Each call steps the same statement to its next row, which is how drain reads them all.
  return first_row<SongSection>(st, section_from_row);
}

StoreResult<std::optional<SongSlide>> next_song_slide_row(Statement& st) {
  return first_row<SongSlide>(st, slide_from_row);
}

StoreResult<std::optional<std::pair<std::string, std::string>>> next_string_pair_row(Statement& st) {
  return first_row<std::pair<std::string, std::string>>(st, pair_from_row);
}

StoreResult<std::vector<Song>> collect_songs(Statement& st, const std::vector<SqlValue>& params) {
  // Binding fails when the parameter count does not match the statement's placeholders.
  CR_TRY(st.bind_all(params));
  return collect_rows<Song>(st, song_from_row);
}

StoreResult<std::vector<std::pair<std::string, std::string>>> collect_string_pairs(
    Statement& st, const std::vector<SqlValue>& params) {
  CR_TRY(st.bind_all(params));
  return drain(st, next_string_pair_row);
}

StoreResult<std::vector<Song>> list_songs(sqlite3* db, const std::optional<std::string>& q) {
  // Trimming uses Unicode white space, so a query of only spaces, tabs or ideographic spaces lists
  // every song.
  std::string_view trimmed = q ? trim_unicode_white_space(*q) : std::string_view();
  if (trimmed.empty()) {
    // ORDER BY title compares bytes, so titles starting with digits or upper case sort before
    // lower-case ones.
    CR_ASSIGN(Statement st, Statement::prepare(db, "SELECT * FROM songs ORDER BY title ASC"));
    return collect_songs(st, {});
  }
  CR_ASSIGN(Statement st, Statement::prepare(db,
                                             "SELECT * FROM songs WHERE title LIKE ?1 ESCAPE '\\'"
                                             " OR author LIKE ?1 ESCAPE '\\' ORDER BY title ASC"));
  return collect_songs(st, {like_contains_pattern(trimmed)});
}

StoreResult<std::optional<SongDetail>> get_song(sqlite3* db, std::string_view id) {
  CR_ASSIGN(Statement song_st, query(db, "SELECT * FROM songs WHERE id = ?1", {id}));
  CR_ASSIGN(std::optional<Song> song, first_row<Song>(song_st, song_from_row));
  // A missing song is a successful empty result, not an error.
  if (!song) return std::optional<SongDetail>{};

  CR_ASSIGN(Statement sections_st, query(db, kSectionsSql, {id}));
  CR_ASSIGN(std::vector<SongSection> sections, drain(sections_st, next_song_section_row));
  // Slides come sorted by index across all of the song's sections, and distributing them in that
  // order keeps each section's slides in index order.
  CR_ASSIGN(Statement slides_st, query(db, kSlidesSql, {id}));
  CR_ASSIGN(std::vector<SongSlide> slides, drain(slides_st, next_song_slide_row));

  std::vector<std::string> section_ids;
  std::unordered_map<std::string, std::size_t> index_of;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    section_ids.push_back(sections[i].id);
    index_of.emplace(sections[i].id, i);
  }

  std::optional<std::vector<std::string>> sequence;
  // Every failure of the lookup falls back to listing every section once: no row, an unreadable
  // column, or text that is not a JSON list of strings.
  if (auto text = get_default_arrangement(db, id)) sequence = parse_string_list(*text);
  if (!sequence) sequence = section_ids;

  SongDetail detail;
  detail.song = std::move(*song);
  // Ids that are not among this song's sections are dropped. Example: ["c","a","c","c"] over
  // sections a, b, c gives 2, 0, 2, 2.
  for (const std::string& sid : *sequence) {
    auto it = index_of.find(sid);
    if (it != index_of.end()) detail.arrangement.push_back(it->second);
  }
  // Rows come sorted by sort_order, so the index map above is the section order.
  for (SongSection& s : sections) detail.sections.push_back({std::move(s), {}});
  for (SongSlide& slide : slides) {
    auto it = index_of.find(slide.section_id);
    // Slides whose section id is not in the map are skipped.
    if (it != index_of.end()) detail.sections[it->second].slides.push_back(std::move(slide));
  }
  return std::optional<SongDetail>(std::move(detail));
}

StoreResult<std::optional<SongHeader>> get_song_header(sqlite3* db, std::string_view id) {
  CR_ASSIGN(Statement st, query(db,
                                "SELECT id, title, author, copyright, ccli_number, default_theme_id\n"
                                "         FROM songs WHERE id = ?1",
                                {id}));
  return first_row<SongHeader>(st, header_from_row);
}

StoreResult<std::string> get_default_arrangement(sqlite3* db, std::string_view song_id) {
  CR_ASSIGN(Statement st,
            query(db, "SELECT sequence FROM song_arrangements WHERE song_id = ?1 AND is_default = 1", {song_id}));
  CR_ASSIGN(std::optional<std::string> text, first_row<std::string>(st, [](const Row& r) { return r.text(0); }));
  // A missing row is reported with the NoRow kind, so callers can tell it apart from an unreadable
  // row.
  if (!text) return no_row_error();
  return std::move(*text);
}

StoreResult<int> insert_default_arrangement(sqlite3* db, std::string_view id, std::string_view song_id,
                                            std::string_view sequence) {
  // Returns the number of rows inserted, which is 1 on success.
  return execute(db,
                 "INSERT INTO song_arrangements (id, song_id, name, sequence, is_default)\n"
                 "             VALUES (?1,?2,'Default',?3,1)",
                 {id, song_id, sequence});
}

StoreResult<void> delete_song(sqlite3* db, std::string_view id) {
  CR_TRY(execute(db, "DELETE FROM songs WHERE id = ?1", {id}));
  return {};
}

StoreResult<std::string> save_song(sqlite3* db, const SongSave& in, const std::string& now,
                                   const SongSaveStep& before_commit) {
  // A supplied id is used as given, even an empty string; only an absent id gets a new UUID.
  std::string id = in.id ? *in.id : new_uuid_v4();
  // A failed lookup counts as a new song, as does a missing row.
  auto created = created_at_or(db, id, now);
  std::string created_at = created ? *created : now;

  // All writes, including the before_commit step's changes, commit together or not at all; the
  // tests show a failure leaves no transaction open.
  CR_TRY(in_transaction(db, [&]() -> StoreResult<void> {
    CR_TRY(write_song(db, id, in, created_at, now));
    // The step runs after the writes, receives the song id and sees the new rows; its error aborts
    // the whole save.
    if (before_commit) CR_TRY(before_commit(id));
    return {};
  }));
  return id;
}

std::vector<std::string> pick_section_ids(const std::vector<std::uint64_t>& positions,
                                          const std::vector<std::string>& ids) {
  std::vector<std::string> out;
  for (std::uint64_t p : positions)
    if (p < ids.size()) out.push_back(ids[p]);
  return out;
}

std::string to_json_string_list(const std::vector<std::string>& items) { return dump_json(Json(items)); }

std::optional<std::vector<std::string>> parse_string_list(std::string_view text) {
  // Malformed text or trailing characters give no value, and json_string_list then rejects
  // anything that is not an array of strings.
  auto v = parse_json_strict(text);
  if (!v) return std::nullopt;
  return json_string_list(*v);
}

std::string join_slide_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Newlines separate lines rather than end them, so an empty vector and {""} both join to "".
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

std::vector<std::string> split_slide_lines(std::string_view text) {
  std::vector<std::string> out;
  for (;;) {
    std::size_t nl = text.find('\n');
    // substr with npos takes the rest, so the last piece is added even when empty: "end\n" gives
    // "end", "" and an empty text gives one empty line. Carriage returns stay in the line.
    out.emplace_back(text.substr(0, nl));
    if (nl == std::string_view::npos) return out;
    text.remove_prefix(nl + 1);
  }
}

}  // namespace cr::db
