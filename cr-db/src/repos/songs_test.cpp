#include "cr/db/repos/songs.hpp"

#include <gtest/gtest.h>

#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

constexpr const char* kT1 = "2026-03-01T09:30:05.120Z";
constexpr const char* kT2 = "2026-03-02T10:00:00.000Z";

class Songs : public cr::testing::StoreTest {
 protected:
  void run(const std::string& sql, const std::vector<SqlValue>& params = {}) {
    // A failure prints both the message and the SQL, so a broken seed is easy to find.
    auto r = execute(db(), sql, params);
    ASSERT_TRUE(r) << r.error().message << "\n" << sql;
  }
  void add_song(const std::string& id, const std::string& title, const std::optional<std::string>& author = {}) {
    // An absent author binds NULL.
    run("INSERT INTO songs (id, title, author, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?4)",
        {id, title, author, kT1});
  }
  void add_section(const std::string& id, const std::string& song_id, std::int64_t order) {
    run("INSERT INTO song_sections (id, song_id, label, kind, sort_order) VALUES (?1, ?2, ?1, 'verse', ?3)",
        {id, song_id, order});
  }
  void add_slide(const std::string& id, const std::string& section_id, std::int64_t index, const std::string& lines) {
    // The song id is copied from the section row, so a slide for a missing section inserts nothing
    // and the helper still passes.
    run("INSERT INTO song_slides (id, song_id, section_id, slide_index_in_section, lines)"
        " SELECT ?1, song_id, id, ?3, ?4 FROM song_sections WHERE id = ?2",
        {id, section_id, index, lines});
  }
  // Records a failure and returns an empty detail instead of aborting the test.
  SongDetail read(const std::string& id) {
    auto d = get_song(db(), id);
    EXPECT_TRUE(d) << d.error().message;
    EXPECT_TRUE(d && *d) << "no song " << id;
    return d && *d ? std::move(**d) : SongDetail{};
  }
  std::int64_t count(const std::string& sql) {
    auto st = query(db(), sql);
    // Assumes the statement prepared; -1 marks either no row or a read error.
    auto v = first_row<std::int64_t>(*st, [](const Row& r) { return r.i64(0); });
    return v && *v ? **v : -1;
  }
  std::string text(const std::string& sql) {
    auto st = query(db(), sql);
    auto v = first_row<std::string>(*st, [](const Row& r) { return r.text(0); });
    return v && *v ? **v : std::string("<none>");
  }
  std::vector<std::string> titles(const std::optional<std::string>& q) {
    auto r = list_songs(db(), q);
    EXPECT_TRUE(r) << r.error().message;
    std::vector<std::string> out;
    // On error the failure is recorded and the list comes back empty.
    if (r)
      for (const Song& s : *r) out.push_back(s.title);
    return out;
  }
};

// Three sections built to probe edge cases: a verse whose second slide has blank first and last
// lines, a chorus whose one slide is a single empty line, and an unlabelled tag with no slides.
// The arrangement repeats the first two sections and ends on the tag.
SongSave three_section_song() {
  SongSave in;
  in.id = "song-1";
  in.title = "Amazing Grace";
  in.author = "John Newton";
  in.themes = "[\"grace\"]";
  in.tempo_bpm = 72;
  in.lines_per_slide = 2;
  in.sections = {
      {"Verse 1", "verse", {{"Amazing grace", "how sweet"}, {"", "that saved", ""}}},
      {"Chorus", "chorus", {{""}}},
      {"", "tag", {}},
  };
  in.arrangement = std::vector<std::uint64_t>{0, 1, 0, 1, 2};
  return in;
}

TEST_F(Songs, WholeSongSurvivesSaveReadAndJson) {
  // The fixed id from the input comes back unchanged.
  auto id = save_song(db(), three_section_song(), kT1);
  ASSERT_TRUE(id) << id.error().message;
  EXPECT_EQ(*id, "song-1");
  SongDetail d = read("song-1");
  ASSERT_EQ(d.sections.size(), 3u);
  // Section and slide ids are generated, so the expected JSON is built from the ids that were
  // read.
  const std::string s0 = d.sections[0].section.id, s1 = d.sections[1].section.id, s2 = d.sections[2].section.id;
  ASSERT_EQ(d.sections[0].slides.size(), 2u);
  const std::string a = d.sections[0].slides[0].id, b = d.sections[0].slides[1].id, c = d.sections[1].slides[0].id;
  auto slide = [](const std::string& id, const std::string& sec, int i, const std::string& lines) {
    return R"({"id":")" + id + R"(","songId":"song-1","sectionId":")" + sec + R"(","slideIndexInSection":)" +
           std::to_string(i) + R"(,"lines":)" + lines + R"(,"themeId":null})";
  };
  EXPECT_EQ(dump_json(song_detail_to_json(d)),
            std::string(R"({"id":"song-1","title":"Amazing Grace","author":"John Newton","copyright":null,)") +
                R"("ccliNumber":null,"themes":"[\"grace\"]","keySignature":null,"tempoBpm":72,"notes":null,)" +
                R"("defaultThemeId":null,"linesPerSlide":2,"slideMode":"auto","createdAt":")" + kT1 +
                R"(","updatedAt":")" + kT1 + R"(","sections":[)" +
                R"({"id":")" + s0 + R"(","songId":"song-1","label":"Verse 1","kind":"verse","sortOrder":0,)" +
                R"("repeatHint":null,"slides":[)" + slide(a, s0, 0, R"(["Amazing grace","how sweet"])") + "," +
                slide(b, s0, 1, R"(["","that saved",""])") + "]}," +
                R"({"id":")" + s1 + R"(","songId":"song-1","label":"Chorus","kind":"chorus","sortOrder":1,)" +
                R"("repeatHint":null,"slides":[)" + slide(c, s1, 0, R"([""])") + "]}," +
                R"({"id":")" + s2 + R"(","songId":"song-1","label":"","kind":"tag","sortOrder":2,)" +
                R"("repeatHint":null,"slides":[]}],"arrangement":[0,1,0,1,2]})");
  // The blank first and last lines survive as a leading and a trailing newline.
  EXPECT_EQ(text("SELECT lines FROM song_slides WHERE id = '" + b + "'"), "\nthat saved\n");
  // A slide of one empty line is stored as empty text.
  EXPECT_EQ(text("SELECT lines FROM song_slides WHERE id = '" + c + "'"), "");
  // The arrangement is stored as section ids, repeats included, not as positions.
  EXPECT_EQ(text("SELECT sequence FROM song_arrangements"),
            "[\"" + s0 + "\",\"" + s1 + "\",\"" + s0 + "\",\"" + s1 + "\",\"" + s2 + "\"]");
  // The save writes NULL for repeat_hint and theme_id.
  EXPECT_EQ(count("SELECT COUNT(*) FROM song_sections WHERE repeat_hint IS NULL"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM song_slides WHERE theme_id IS NULL"), 3);
}

TEST_F(Songs, SecondSaveKeepsCreationTimeAndReplacesEverythingBelow) {
  ASSERT_TRUE(save_song(db(), three_section_song(), kT1));
  // Keeps the first save's section id to check that a second save replaces rows rather than
  // updating them.
  const std::string old_section = read("song-1").sections[0].section.id;
  SongSave in = three_section_song();
  in.title = "Grace";
  in.author.reset();
  in.slide_mode = "rows";
  in.sections.pop_back();
  // With the tag section gone and no arrangement, the read should list the two remaining sections
  // once each.
  in.arrangement.reset();
  ASSERT_TRUE(save_song(db(), in, kT2));
  SongDetail d = read("song-1");
  EXPECT_EQ(d.song.title, "Grace");
  EXPECT_EQ(d.song.author, std::nullopt);
  EXPECT_EQ(d.song.slide_mode, "rows");
  // created_at survives the upsert because save_song passes the stored value back in, while
  // updated_at takes the new time.
  EXPECT_EQ(d.song.created_at, kT1);
  EXPECT_EQ(d.song.updated_at, kT2);
  ASSERT_EQ(d.sections.size(), 2u);
  EXPECT_NE(d.sections[0].section.id, old_section);
  EXPECT_EQ(d.arrangement, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM songs"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM song_sections"), 2);
  // Three slides remain, two in the verse and one in the chorus; none from the first save is left.
  EXPECT_EQ(count("SELECT COUNT(*) FROM song_slides"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM song_arrangements"), 1);
}

TEST_F(Songs, SaveArrangementFromPositions) {
  struct Case {
    std::string what;
    std::optional<std::vector<std::uint64_t>> arrangement;
    std::vector<std::size_t> read_back;
  };
  // Each case saves over the same song. Position 7 lies past the three sections and is dropped,
  // while repeats stay. An absent arrangement differs from an empty one, since absent means every
  // section once.
  const std::vector<Case> cases = {
      {"repeats kept, past the end dropped", std::vector<std::uint64_t>{2, 0, 2, 7}, {2, 0, 2}},
      {"empty list stays empty", std::vector<std::uint64_t>{}, {}},
      {"absent: every section once", std::nullopt, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SongSave in = three_section_song();
    in.arrangement = c.arrangement;
    ASSERT_TRUE(save_song(db(), in, kT1));
    EXPECT_EQ(read("song-1").arrangement, c.read_back);
  }
  // After three saves of the same song there is still exactly one arrangement row, named Default
  // and flagged as default.
  EXPECT_EQ(text("SELECT name || is_default FROM song_arrangements"), "Default1");
}

TEST_F(Songs, SaveWithoutSectionsOrIdentifier) {
  SongSave in;
  in.title = "Silence";
  auto id = save_song(db(), in, kT1);
  ASSERT_TRUE(id);
  // An absent id gets a generated UUID in its 36-character text form.
  EXPECT_EQ(id->size(), 36u);
  // A song with no sections still gets an arrangement row, holding an empty JSON list.
  EXPECT_EQ(text("SELECT sequence FROM song_arrangements"), "[]");
  SongDetail d = read(*id);
  EXPECT_TRUE(d.sections.empty());
  EXPECT_TRUE(d.arrangement.empty());

  // An empty id is set rather than absent, so it is used as the key as it stands.
  in.id = "";
  ASSERT_EQ(save_song(db(), in, kT1).value(), "");
  EXPECT_EQ(read("").song.title, "Silence");
}

TEST_F(Songs, FailedSaveLeavesTheStoreAsItWasAndNoTransactionOpen) {
  ASSERT_TRUE(save_song(db(), three_section_song(), kT1));
  // The trigger rejects the tag section, which is the third section insert of the save, after the
  // song row has been updated and the old sections deleted.
  run("CREATE TRIGGER no_tags BEFORE INSERT ON song_sections WHEN NEW.kind = 'tag'"
      " BEGIN SELECT RAISE(ABORT, 'tags refused'); END");
  SongSave in = three_section_song();
  in.title = "Changed";
  auto r = save_song(db(), in, kT2);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "tags refused");
  // Autocommit being on means the failed save rolled back and closed its transaction.
  EXPECT_TRUE(sqlite3_get_autocommit(db()));
  SongDetail d = read("song-1");
  // Title, sections and slides are all as the first save left them.
  EXPECT_EQ(d.song.title, "Amazing Grace");
  EXPECT_EQ(d.sections.size(), 3u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM song_slides"), 3);
}

TEST_F(Songs, StepBeforeCommitSeesTheSongAndItsFailureRollsEverythingBack) {
  ASSERT_TRUE(save_song(db(), three_section_song(), kT1));
  SongSave in = three_section_song();
  in.title = "Changed";
  std::string seen;
  // The step runs inside the save's transaction, so it sees the new title, and its own update is
  // rolled back with the failure.
  auto r = save_song(db(), in, kT2, [&](const std::string& id) -> StoreResult<void> {
    seen = text("SELECT title FROM songs WHERE id = '" + id + "'");
    CR_TRY(execute(db(), "UPDATE songs SET notes = 'by the step' WHERE id = ?1", {id}));
    return wrapped_error("step failed");
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "step failed");
  EXPECT_EQ(seen, "Changed");
  EXPECT_TRUE(sqlite3_get_autocommit(db()));
  EXPECT_EQ(read("song-1").song.title, "Amazing Grace");
  // The step's note was rolled back along with the song changes.
  EXPECT_EQ(text("SELECT IFNULL(notes, '-') FROM songs"), "-");

  // A step that succeeds is committed together with the save.
  ASSERT_TRUE(save_song(db(), in, kT2, [&](const std::string& id) -> StoreResult<void> {
    CR_TRY(execute(db(), "UPDATE songs SET notes = 'by the step' WHERE id = ?1", {id}));
    return {};
  }));
  EXPECT_EQ(text("SELECT title || '/' || notes FROM songs"), "Changed/by the step");
}

TEST_F(Songs, SlideLinesTextReadsAsLines) {
  struct Case {
    std::string stored;
    std::vector<std::string> lines;
  };
  // Each stored text must split into these lines and join back to exactly itself.
  const std::vector<Case> cases = {
      {"one", {"one"}},
      {"", {""}},
      {"two\n\nwords", {"two", "", "words"}},
      {"end\n", {"end", ""}},
      {"\n", {"", ""}},
      {"a\r\nb", {"a\r", "b"}},
  };
  add_song("s", "S");
  add_section("sec", "s", 0);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].stored);
    // Each case is also stored as a slide, and all of them are read back through get_song below.
    add_slide("slide" + std::to_string(i), "sec", static_cast<std::int64_t>(i), cases[i].stored);
    EXPECT_EQ(split_slide_lines(cases[i].stored), cases[i].lines);
    EXPECT_EQ(join_slide_lines(cases[i].lines), cases[i].stored);
  }
  SongDetail d = read("s");
  ASSERT_EQ(d.sections.size(), 1u);
  ASSERT_EQ(d.sections[0].slides.size(), cases.size());
  // Slides come back in slide index order, which matches case order.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(d.sections[0].slides[i].lines, cases[i].lines);
}

TEST_F(Songs, SectionsAndSlidesComeInStoredOrder) {
  add_song("s", "S");
  add_song("other", "O");
  // Sections are inserted out of order, so sort_order rather than insertion order must decide the
  // result.
  add_section("late", "s", 5);
  add_section("early", "s", 1);
  // A section of another song, which must not appear.
  add_section("foreign", "other", 0);
  add_slide("l1", "late", 1, "l1");
  add_slide("e0", "early", 0, "e0");
  // Index 0 of late is added after index 1, to check that slides sort by index.
  add_slide("l0", "late", 0, "l0");
  add_slide("f0", "foreign", 0, "f0");
  SongDetail d = read("s");
  ASSERT_EQ(d.sections.size(), 2u);
  EXPECT_EQ(d.sections[0].section.id, "early");
  EXPECT_EQ(d.sections[1].section.id, "late");
  ASSERT_EQ(d.sections[1].slides.size(), 2u);
  EXPECT_EQ(d.sections[1].slides[0].id, "l0");
  EXPECT_EQ(d.sections[1].slides[1].id, "l1");
  // There is no arrangement row, so every section appears once in sort order.
  EXPECT_EQ(d.arrangement, (std::vector<std::size_t>{0, 1}));
}

TEST_F(Songs, StoredArrangementTextBecomesIndexes) {
  struct Case {
    std::optional<std::string> sequence;  // none: no row
    std::vector<std::size_t> arrangement;
  };
  // Repeats are kept, with c at position 2. Ids not among this song's sections are dropped,
  // including a section of another song. Malformed JSON, an object, a non-string element and
  // trailing text all fall back to section order.
  const std::vector<Case> cases = {
      {std::nullopt, {0, 1, 2}},
      {"[]", {}},
      {R"(["c","a","c","c"])", {2, 0, 2, 2}},
      {R"(["gone","b","other-song-section"])", {1}},
      {"not json", {0, 1, 2}},
      {R"({"a":1})", {0, 1, 2}},
      {R"(["a",1])", {0, 1, 2}},
      {R"(["a"] x)", {0, 1, 2}},
  };
  add_song("s", "S");
  add_song("t", "T");
  add_section("a", "s", 0);
  add_section("b", "s", 1);
  add_section("c", "s", 2);
  add_section("other-song-section", "t", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence.value_or("<no row>"));
    run("DELETE FROM song_arrangements");
    if (c.sequence) {
      ASSERT_TRUE(insert_default_arrangement(db(), "arr", "s", *c.sequence));
    }
    EXPECT_EQ(read("s").arrangement, c.arrangement);
  }
  // A row that is not flagged as default is ignored, which gives the fallback.
  run("UPDATE song_arrangements SET is_default = 0");
  EXPECT_EQ(read("s").arrangement, (std::vector<std::size_t>{0, 1, 2}));
}

TEST_F(Songs, DefaultArrangementReportsNoRowApart) {
  add_song("s", "S");
  auto none = get_default_arrangement(db(), "s");
  ASSERT_FALSE(none);
  // A missing arrangement has its own error kind and message.
  EXPECT_EQ(none.error().kind, StoreError::Kind::NoRow);
  EXPECT_EQ(none.error().message, "Query returned no rows");
  auto n = insert_default_arrangement(db(), "arr", "s", "[\"x\"]");
  ASSERT_TRUE(n);
  // The insert reports one changed row.
  EXPECT_EQ(*n, 1);
  EXPECT_EQ(get_default_arrangement(db(), "s").value(), "[\"x\"]");
  // A blob in sequence fails the text read.
  run("UPDATE song_arrangements SET sequence = x'5b5d'");
  auto blob = get_default_arrangement(db(), "s");
  ASSERT_FALSE(blob);
  EXPECT_EQ(blob.error().message, "Invalid column type Blob at index: 0, name: sequence");
  // get_song still succeeds because any failure of the arrangement lookup falls back to section
  // order.
  EXPECT_EQ(read("s").song.id, "s");
}

TEST_F(Songs, MissingSongAndDeleteWithCascade) {
  auto none = get_song(db(), "nope");
  ASSERT_TRUE(none);
  // A missing song is a success with no value, for the detail and the header alike.
  EXPECT_FALSE(*none);
  auto header = get_song_header(db(), "nope");
  ASSERT_TRUE(header);
  EXPECT_FALSE(*header);
  // Deleting a song that does not exist is not an error.
  EXPECT_TRUE(delete_song(db(), "nope"));

  ASSERT_TRUE(save_song(db(), three_section_song(), kT1));
  ASSERT_TRUE(delete_song(db(), "song-1"));
  // Deleting the song removes its sections, slides and arrangement as well.
  for (const char* table : {"songs", "song_sections", "song_slides", "song_arrangements"})
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(Songs, HeaderReadsByPosition) {
  SongSave in = three_section_song();
  in.copyright = "PD";
  in.default_theme_id = "theme_builtin_warm";
  ASSERT_TRUE(save_song(db(), in, kT1));
  auto h = get_song_header(db(), "song-1");
  ASSERT_TRUE(h && *h);
  // ccli_number was never set, so it reads as absent.
  EXPECT_EQ(**h, (SongHeader{"song-1", "Amazing Grace", "John Newton", "PD", std::nullopt, "theme_builtin_warm"}));
  // A blob title fails the positional text read at index 1.
  run("UPDATE songs SET title = x'41'");
  auto bad = get_song_header(db(), "song-1");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "Invalid column type Blob at index: 1, name: title");
}

TEST_F(Songs, ColumnsOfAnotherKindFailTheWholeRead) {
  struct Case {
    std::string update;
    std::string error;
  };
  // Each update makes one column unreadable, and the index in each message is the column's
  // position in the SELECT * result.
  const std::vector<Case> cases = {
      {"UPDATE songs SET tempo_bpm = 'fast'", "Invalid column type Text at index: 7, name: tempo_bpm"},
      {"UPDATE songs SET lines_per_slide = 2.5", "Invalid column type Real at index: 10, name: lines_per_slide"},
      {"UPDATE songs SET notes = x'00'", "Invalid column type Blob at index: 8, name: notes"},
      {"UPDATE song_sections SET sort_order = 'first'",
       "Invalid column type Text at index: 4, name: sort_order"},
      {"UPDATE song_slides SET lines = x'41'", "Invalid column type Blob at index: 4, name: lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.update);
    ASSERT_TRUE(save_song(db(), three_section_song(), kT1));
    run(c.update);
    auto d = get_song(db(), "song-1");
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error().message, c.error);
    // Only changes to songs columns affect list_songs, which reads no sections or slides.
    if (c.update.starts_with("UPDATE songs ")) {
      auto all = list_songs(db(), std::nullopt);
      ASSERT_FALSE(all);
      EXPECT_EQ(all.error().message, c.error);
    }
  }
}

TEST_F(Songs, ListingFindsTextLiterallyInTitleOrAuthor) {
  add_song("1", "Amazing Grace", "John Newton");
  add_song("2", "be thou my vision");
  add_song("3", "100% Yes", "Band_One");
  add_song("4", "Holy Holy", "Reginald Heber");
  add_song("5", "C:\\Path");
  struct Case {
    std::optional<std::string> q;
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases = {
      {std::nullopt, {"100% Yes", "Amazing Grace", "C:\\Path", "Holy Holy", "be thou my vision"}},
      {" \t\u3000", {"100% Yes", "Amazing Grace", "C:\\Path", "Holy Holy", "be thou my vision"}},
      {"  GRACE ", {"Amazing Grace"}},
      {"newton", {"Amazing Grace"}},
      {"VISION", {"be thou my vision"}},
      {"%", {"100% Yes"}},
      {"0%", {"100% Yes"}},
      {"_", {"100% Yes"}},
      {"d_o", {"100% Yes"}},
      {"H_ly", {}},
      {"\\", {"C:\\Path"}},
      {"o", {"100% Yes", "Amazing Grace", "Holy Holy", "be thou my vision"}},
      {"zzz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q.value_or("<none>"));
    EXPECT_EQ(titles(c.q), c.titles);
  }
}

TEST_F(Songs, SongJsonWritesAbsentValuesAsNullAndThemesAsText) {
  // Fields are in declaration order; a tempo of 0 is present and is written as 0 rather than null.
  Song s{"id", "T", {}, {}, "123", "a, b", {}, std::int64_t{0}, {}, {}, {}, {}, kT1, kT2};
  EXPECT_EQ(dump_json(song_to_json(s)),
            std::string(R"({"id":"id","title":"T","author":null,"copyright":null,"ccliNumber":"123",)") +
                R"("themes":"a, b","keySignature":null,"tempoBpm":0,"notes":null,"defaultThemeId":null,)" +
                R"("linesPerSlide":null,"slideMode":null,"createdAt":")" + kT1 + R"(","updatedAt":")" + kT2 +
                R"("})");
}

TEST_F(Songs, StringPairsReadByPosition) {
  add_song("s", "S");
  add_section("v1", "s", 0);
  add_section("v2", "s", 1);
  auto st = Statement::prepare(db(), "SELECT id, label FROM song_sections WHERE song_id = ?1 ORDER BY sort_order ASC");
  ASSERT_TRUE(st);
  auto pairs = collect_string_pairs(*st, {"s"});
  ASSERT_TRUE(pairs) << pairs.error().message;
  // Columns are read by position into the pair; labels equal ids because add_section uses the id
  // as the label.
  EXPECT_EQ(*pairs, (std::vector<std::pair<std::string, std::string>>{{"v1", "v1"}, {"v2", "v2"}}));

  auto wrong = Statement::prepare(db(), "SELECT id, sort_order FROM song_sections");
  auto bad = collect_string_pairs(*wrong, {});
  ASSERT_FALSE(bad);
  // An integer in the second column fails the text read.
  EXPECT_EQ(bad.error().message, "Invalid column type Integer at index: 1, name: sort_order");
  auto params = Statement::prepare(db(), "SELECT id, label FROM song_sections WHERE song_id = ?1");
  // Binding too few parameters fails before any row is read.
  EXPECT_EQ(collect_string_pairs(*params, {}).error().message,
            "Wrong number of parameters passed to query. Got 0, needed 1");
}

TEST(SongLists, PickSectionIds) {
  const std::vector<std::string> ids = {"a", "b", "c"};
  struct Case {
    std::vector<std::uint64_t> positions;
    std::vector<std::string> want;
  };
  // Positions at or past the end, up to UINT64_MAX, are dropped, and repeats are kept.
  const std::vector<Case> cases = {
      {{2, 0, 7, 2}, {"c", "a", "c"}},
      {{}, {}},
      {{3, UINT64_MAX}, {}},
      {{1, 1, 1}, {"b", "b", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(pick_section_ids(c.positions, ids), c.want);
  // With no ids, every position is dropped.
  EXPECT_TRUE(pick_section_ids({0, 1}, {}).empty());
}

TEST(SongLists, StringListTextBothWays) {
  struct Case {
    std::vector<std::string> items;
    std::string text;
  };
  // Quotes, backslashes and newlines are escaped, and non-ASCII text is written unescaped.
  const std::vector<Case> cases = {
      {{}, "[]"},
      {{"a"}, R"(["a"])"},
      {{"q\"uote", "back\\slash", "line\nfeed", "\xc3\xa9"}, R"(["q\"uote","back\\slash","line\nfeed","é"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(to_json_string_list(c.items), c.text);
    EXPECT_EQ(parse_string_list(c.text), c.items);
  }
  // Empty text, null, a bare string, a non-string element, trailing characters and an object all
  // give no list.
  for (const char* bad : {"", "null", "\"a\"", "[1]", "[\"a\",null]", "[\"a\"]]", "{}"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(parse_string_list(bad), std::nullopt);
  }
}

}  // namespace
}  // namespace cr::db
