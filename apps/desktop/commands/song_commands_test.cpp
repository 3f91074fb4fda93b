// The song commands through the dispatcher on a real store.
#include <gtest/gtest.h>

#include <algorithm>

#include "cr/db/repos/songs.hpp"
#include "testing/engine_commands.hpp"

namespace cr::desktop {
namespace {

// Adds helpers that read a stored song back as compact text, so each case compares one string. The
// expected strings show that rows joins several result rows with " | ".
class SongCommands : public cr::testing::EngineCommandTest {
 protected:
  // Saves and gives the new id, or "error: ..." when the save failed.
  std::string save(const std::string& input) { return answered_text("songs:save", R"({"input":)" + input + "}"); }
  // Every slide as "section:slide:lines", lines joined by "/".
  std::string slides(const std::string& id) {
    // Orders by section position and then slide index, and turns each line feed inside a slide
    // into "/", so "0:1:C" is the second slide of the first section.
    return rows(
        "SELECT s.sort_order || ':' || sl.slide_index_in_section || ':' || replace(sl.lines, char(10), '/')"
        " FROM song_slides sl JOIN song_sections s ON s.id = sl.section_id"
        " WHERE sl.song_id = ?1 ORDER BY s.sort_order, sl.slide_index_in_section",
        {id});
  }
  // The stored default sequence as section positions, "2,0,2".
  std::string arrangement(const std::string& id) {
    // Each section id in the stored sequence is found in the joined id list, and its position is
    // the number of "|" separators before it. With ids "a | b | c", "c" has two separators before
    // it and reads as 2. An id that is not found shows "?", and an unparseable sequence answers
    // "unreadable: " followed by the raw text.
    std::string ids = rows("SELECT id FROM song_sections WHERE song_id = ?1 ORDER BY sort_order", {id});
    std::string seq = rows("SELECT sequence FROM song_arrangements WHERE song_id = ?1 AND is_default = 1", {id});
    auto list = db::parse_string_list(seq);
    if (!list) return "unreadable: " + seq;
    std::string out;
    for (const std::string& sid : *list) {
      auto at = ids.find(sid);
      std::string pos = at == std::string::npos ? "?" : std::to_string(std::count(ids.begin(), ids.begin() + at, '|'));
      out += (out.empty() ? "" : ",") + pos;
    }
    return out;
  }
  // The table name is pasted into the SQL, so only fixed names are passed.
  std::int64_t count(const std::string& table) { return std::stoll(rows("SELECT COUNT(*) FROM " + table)); }
};

TEST_F(SongCommands, SaveCutsSectionsIntoSlidesAndStoresTheArrangement) {
  const std::string three = R"([{"label":"V1","kind":"verse","text":"a"},{"label":"C","kind":"chorus","text":"b"},)"
                            R"({"label":"V2","kind":"verse","text":"c"}])";
  // One stanza A, B, then a blank line and a line of spaces, then C with a carriage return that
  // trimming removes.
  const std::string abc = R"([{"label":"V","kind":"verse","text":"A\nB\n\n  \nC\r"}])";
  const std::string nine = R"([{"label":"V","kind":"verse","text":"1\n2\n3\n4\n5\n6\n7\n8\n9"}])";
  struct Case {
    std::string what;
    std::string input;
    std::string slides;
    std::string arrangement;
    std::string mode_and_count;  // stored slide_mode, lines_per_slide
  };
  // The mode and count are stored as given, but the split uses their normalised form. "Rows" is
  // stored yet cut as stanzas, 0 and -3 are stored yet cut one line a slide, and a missing count
  // is stored as null yet cut by four. A position past the last section is dropped while repeats
  // stay, an empty arrangement stays empty, and a null one becomes every section in order. In the
  // array form, index 10 is linesPerSlide, 11 slideMode, 12 sections and 13 arrangement.
  const std::vector<Case> cases = {
      {"stanzas", R"({"title":"t","sections":)" + abc + "}", "0:0:A/B | 0:1:C", "0", "auto,null"},
      {"rows of one", R"({"title":"t","slideMode":"rows","linesPerSlide":1,"sections":)" + abc + "}",
       "0:0:A | 0:1:B | 0:2:C", "0", "rows,1"},
      {"rows without a count take four", R"({"title":"t","slideMode":"rows","sections":)" + abc + "}",
       "0:0:A/B | 0:1:C", "0", "rows,null"},
      {"nine rows by four", R"({"title":"t","slideMode":"rows","linesPerSlide":4,"sections":)" + nine + "}",
       "0:0:1/2/3/4 | 0:1:5/6/7/8 | 0:2:9", "0", "rows,4"},
      {"capital Rows is stanza mode", R"({"title":"t","slideMode":"Rows","linesPerSlide":1,"sections":)" + abc + "}",
       "0:0:A/B | 0:1:C", "0", "Rows,1"},
      {"count zero is one a slide", R"({"title":"t","slideMode":"rows","linesPerSlide":0,"sections":)" + abc + "}",
       "0:0:A | 0:1:B | 0:2:C", "0", "rows,0"},
      {"negative count is one a slide", R"({"title":"t","slideMode":"rows","linesPerSlide":-3,"sections":)" + abc + "}",
       "0:0:A | 0:1:B | 0:2:C", "0", "rows,-3"},
      {"blank section keeps one empty slide",
       R"({"title":"t","sections":[{"label":"x","kind":"verse","text":" \n\n"},{"label":"y","kind":"tag","text":""}]})",
       "0:0: | 1:0:", "0,1", "auto,null"},
      {"no sections", R"({"title":"t","sections":[]})", "", "", "auto,null"},
      {"out-of-range position dropped, repeats kept", R"({"title":"t","arrangement":[2,0,2,7],"sections":)" + three + "}",
       "0:0:a | 1:0:b | 2:0:c", "2,0,2", "auto,null"},
      {"empty arrangement", R"({"title":"t","arrangement":[],"sections":)" + three + "}", "0:0:a | 1:0:b | 2:0:c", "",
       "auto,null"},
      {"null arrangement", R"({"title":"t","arrangement":null,"sections":)" + three + "}", "0:0:a | 1:0:b | 2:0:c",
       "0,1,2", "auto,null"},
      {"records as arrays",
       R"([null,"t",null,null,null,null,null,null,null,null,2,"rows",[["V","verse","x\ny\nz"]],[0,0]])",
       "0:0:x/y | 0:1:z", "0,0", "rows,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string id = save(c.input);
    // An rfind at 0 equal to npos means the answer does not start with "error", so it is the new
    // id.
    ASSERT_EQ(id.rfind("error", 0), std::string::npos) << id;
    EXPECT_EQ(slides(id), c.slides);
    EXPECT_EQ(arrangement(id), c.arrangement);
    // Without IFNULL, a null count would turn the whole concatenation into NULL; with it, the
    // count reads as the text null.
    EXPECT_EQ(rows("SELECT slide_mode || ',' || IFNULL(lines_per_slide, 'null') FROM songs WHERE id = ?1", {id}),
              c.mode_and_count);
  }
}

TEST_F(SongCommands, SavedSongReadsBackWithItsFieldsAndArrangement) {
  const std::string id = save(
      R"({"id":"","title":"Grace","author":"J. N.","ccliNumber":"22025","themes":"[\"grace\"]","tempoBpm":72,)"
      R"("keySignature":"G","notes":null,"defaultThemeId":"theme_builtin_warm","arrangement":[],)"
      R"("sections":[{"label":"V1","kind":"verse","text":"Amazing grace\nhow sweet","extra":1}],"unknown":true})");
  // An empty id is kept as the song's id rather than replaced, so the save answers the empty
  // string.
  ASSERT_EQ(id, "");
  auto got = call("songs:get", R"({"id":""})");
  ASSERT_TRUE(got) << got.error();
  const Json& s = *got;
  EXPECT_EQ(s["title"], "Grace");
  EXPECT_EQ(s["author"], "J. N.");
  // Fields not sent read back as null, and the unknown "extra" and "unknown" keys were ignored on
  // save.
  EXPECT_EQ(s["copyright"], nullptr);
  EXPECT_EQ(s["ccliNumber"], "22025");
  EXPECT_EQ(s["themes"], "[\"grace\"]");
  EXPECT_EQ(s["tempoBpm"], 72);
  EXPECT_EQ(s["notes"], nullptr);
  EXPECT_EQ(s["defaultThemeId"], "theme_builtin_warm");
  EXPECT_EQ(s["slideMode"], "auto");
  EXPECT_EQ(dump_json(s["arrangement"]), "[]");
  ASSERT_EQ(s["sections"].size(), 1u);
  EXPECT_EQ(dump_json(s["sections"][0]["slides"][0]["lines"]), R"(["Amazing grace","how sweet"])");
  // An id with no song answers null rather than an error.
  EXPECT_EQ(answer("songs:get", R"({"id":"nobody"})"), "null");
}

TEST_F(SongCommands, SecondSaveKeepsCreationAndReplacesSectionsWithNewIds) {
  const std::string input = R"({"id":"s1","title":"One","sections":[{"label":"V","kind":"verse","text":"a"}]})";
  const std::int64_t rev0 = rev();
  ASSERT_EQ(save(input), "s1");
  EXPECT_EQ(rev(), rev0 + 1);
  // Both timestamps are pushed into the past, so a kept created_at and a refreshed updated_at can
  // be told apart after the second save.
  run_sql("UPDATE songs SET created_at = '2020-01-01T00:00:00.000Z', updated_at = '2020-01-01T00:00:00.000Z'");
  const std::string first_sections = rows("SELECT id FROM song_sections");
  const std::string first_slides = rows("SELECT id FROM song_slides");

  ASSERT_EQ(save(R"({"id":"s1","title":"Two","sections":[{"label":"V","kind":"verse","text":"b"}]})"), "s1");
  EXPECT_EQ(rev(), rev0 + 2);
  // Each save bumps the revision once and notifies that revision.
  EXPECT_EQ(notified_revs, (std::vector<std::int64_t>{rev0 + 1, rev0 + 2}));
  EXPECT_EQ(rows("SELECT title || ' ' || created_at FROM songs"), "Two 2020-01-01T00:00:00.000Z");
  EXPECT_NE(rows("SELECT updated_at FROM songs"), "2020-01-01T00:00:00.000Z");
  // The second save replaces the sections and slides with freshly made ids instead of editing or
  // adding to them, leaving one section and one arrangement.
  EXPECT_NE(rows("SELECT id FROM song_sections"), first_sections);
  EXPECT_NE(rows("SELECT id FROM song_slides"), first_slides);
  EXPECT_EQ(slides("s1"), "0:0:b");
  EXPECT_EQ(count("song_sections"), 1);
  EXPECT_EQ(count("song_arrangements"), 1);
}

// An error answer means nothing was stored, so a retry never stores twice.
TEST_F(SongCommands, FailedSaveLeavesNoTraceAndAnswersTheStoreMessage) {
  ASSERT_EQ(save(R"({"id":"old","title":"Old","sections":[{"label":"V","kind":"verse","text":"kept"}]})"), "old");
  // A presentation whose payload points at song "old", so saving "old" must also update this row's
  // title.
  run_sql("INSERT INTO presentations (id, type, title, payload, created_at, updated_at)"
          " VALUES ('p1', 'song', 'Old', '{\"songId\":\"old\"}', 'x', 'x')");
  struct Case {
    std::string what;
    std::string trigger;
    std::string input;
    std::string error;
  };
  // Each trigger aborts one step of the save with its own message, and the command must answer
  // "error: " followed by that message.
  const std::vector<Case> cases = {
      {"slide insert fails for a new song",
       "CREATE TRIGGER t BEFORE INSERT ON song_slides BEGIN SELECT RAISE(ABORT, 'no slides today'); END",
       R"({"title":"New","sections":[{"label":"V","kind":"verse","text":"x"}]})", "error: no slides today"},
      {"slide insert fails for a stored song",
       "CREATE TRIGGER t BEFORE INSERT ON song_slides BEGIN SELECT RAISE(ABORT, 'no slides today'); END",
       R"({"id":"old","title":"Changed","sections":[{"label":"V","kind":"verse","text":"x"}]})",
       "error: no slides today"},
      {"presentation update fails",
       "CREATE TRIGGER t BEFORE UPDATE ON presentations BEGIN SELECT RAISE(ABORT, 'presentation locked'); END",
       R"({"id":"old","title":"Changed","sections":[{"label":"V","kind":"verse","text":"x"}]})",
       "error: presentation locked"},
  };
  // The snapshots are taken once, so every case, including the save of a new song, must leave all
  // three tables, the presentation and the revision exactly as they were.
  const std::string songs_before = rows("SELECT id || title || created_at || updated_at FROM songs");
  const std::string slides_before = rows("SELECT id || lines FROM song_slides");
  const std::string arrangements_before = rows("SELECT id || sequence FROM song_arrangements");
  const std::int64_t rev0 = rev();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_sql(c.trigger);
    EXPECT_EQ(save(c.input), c.error);
    // The trigger is dropped after each case, so the next case can create it again and the final
    // save runs unhindered.
    run_sql("DROP TRIGGER t");
    EXPECT_EQ(rows("SELECT id || title || created_at || updated_at FROM songs"), songs_before);
    EXPECT_EQ(rows("SELECT id || lines FROM song_slides"), slides_before);
    EXPECT_EQ(rows("SELECT id || sequence FROM song_arrangements"), arrangements_before);
    EXPECT_EQ(rows("SELECT title FROM presentations"), "Old");
    EXPECT_EQ(rev(), rev0);
  }
  // With no trigger, the same kind of save succeeds and carries the new title to the presentation.
  ASSERT_EQ(save(R"({"id":"old","title":"Changed","sections":[]})"), "old");
  EXPECT_EQ(rows("SELECT title FROM presentations"), "Changed");
}

TEST_F(SongCommands, ListFiltersByTrimmedTextAndSortsByTitle) {
  for (const char* s : {R"({"title":"Holy","author":"Heber","sections":[]})",
                        R"({"title":"Amazing Grace","author":"Newton","sections":[]})",
                        R"({"title":"100% Yours","author":"Worship_Band","sections":[]})"})
    ASSERT_NE(save(s).rfind("error", 0), 0u);
  auto titles = [&](std::string_view args) {
    auto r = call("songs:list", args);
    if (!r) return "error: " + r.error();
    std::string out;
    for (const Json& s : *r) out += s["title"].get<std::string>() + ";";
    return out;
  };
  struct Case {
    const char* args;
    const char* titles;
  };
  // No query, a null query, a non-object argument and a query of only white space, including the
  // ideographic space, all list every song. Matching ignores case and also looks at the author,
  // and "%" and "_" match only themselves. Titles sort as text, so "100% Yours" comes first.
  const Case cases[] = {
      {"{}", "100% Yours;Amazing Grace;Holy;"},     {R"({"q":null})", "100% Yours;Amazing Grace;Holy;"},
      {"[1]", "100% Yours;Amazing Grace;Holy;"},    {R"({"q":" \u3000 "})", "100% Yours;Amazing Grace;Holy;"},
      {R"({"q":"  grace "})", "Amazing Grace;"},    {R"({"q":"newton"})", "Amazing Grace;"},
      {R"({"q":"0%"})", "100% Yours;"},             {R"({"q":"zzz"})", ""},
      // Unescaped, "_" would match any one character and so every song.
      {R"({"q":"_"})", "100% Yours;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(titles(c.args), c.titles);
  }
}

TEST_F(SongCommands, DeleteRemovesTheSongAndReopensTheLatestSchedule) {
  ASSERT_EQ(save(R"({"id":"s1","title":"One","sections":[{"label":"V","kind":"verse","text":"a"}]})"), "s1");
  const std::int64_t rev0 = rev();
  EXPECT_EQ(answer("songs:delete", R"({"id":"s1"})"), "null");
  EXPECT_EQ(rev(), rev0 + 1);
  EXPECT_EQ(count("songs") + count("song_sections") + count("song_slides") + count("song_arrangements"), 0);
  // Deleting an unknown id still succeeds and still bumps the revision.
  EXPECT_EQ(answer("songs:delete", R"({"id":"nobody"})"), "null");
  EXPECT_EQ(rev(), rev0 + 2);
  // After the delete, a schedule named "Untitled Service" exists and the controller has a schedule
  // open.
  EXPECT_EQ(rows("SELECT name FROM schedules"), "Untitled Service");
  EXPECT_TRUE(engine->lock().controller().state.schedule_id.has_value());
}

TEST_F(SongCommands, ArgumentErrorsNameArgumentAndCommandAndChangeNothing) {
  struct Case {
    const char* command;
    const char* args;
    const char* key;
    const char* detail;  // part of the reason
  };
  // The detail is only part of the reason. "the integer 5" names the wrong JSON kind,
  // 9223372036854775808 is one past the largest int64, element 1 is the negative position, "twice"
  // refers to the repeated title key, and an array record must hold 3 values for a section and 14
  // for a song.
  const Case cases[] = {
      {"songs:get", "{}", "id", "missing"},
      {"songs:get", R"({"id":null})", "id", "null"},
      {"songs:get", R"({"id":5})", "id", "the integer 5"},
      {"songs:list", R"({"q":5})", "q", "the integer 5"},
      {"songs:delete", R"({"id":["a"]})", "id", "an array"},
      {"songs:save", "{}", "input", "missing"},
      {"songs:save", R"({"input":{"sections":[]}})", "input", "missing field `title`"},
      {"songs:save", R"({"input":{"title":"t"}})", "input", "missing field `sections`"},
      {"songs:save", R"({"input":{"title":"t","sections":[{"label":"V","kind":"verse"}]}})", "input",
       "missing field `text`"},
      {"songs:save", R"({"input":{"title":"t","sections":[["V","verse"]]}})", "input", "array of 3"},
      {"songs:save", R"({"input":{"title":"t","linesPerSlide":2.5,"sections":[]}})", "input", "linesPerSlide"},
      {"songs:save", R"({"input":{"title":"t","tempoBpm":9223372036854775808,"sections":[]}})", "input", "tempoBpm"},
      {"songs:save", R"({"input":{"title":"t","arrangement":[0,-1],"sections":[]}})", "input", "element 1"},
      {"songs:save", R"({"input":{"title":"t","arrangement":[1.5],"sections":[]}})", "input", "arrangement"},
      {"songs:save", R"({"input":{"title":"t","title":"u","sections":[]}})", "input", "twice"},
      {"songs:save", R"({"input":["t",[]]})", "input", "array of 14"},
  };
  const std::int64_t rev0 = rev();
  for (const Case& c : cases) expect_argument_error(c.command, c.args, c.key, c.detail);
  EXPECT_EQ(count("songs"), 0);
  // No failing call stored a song or bumped the revision.
  EXPECT_EQ(rev(), rev0);
}

}  // namespace
}  // namespace cr::desktop
