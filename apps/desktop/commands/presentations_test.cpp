// The presentation and sermon-folder commands on a real store.
#include <gtest/gtest.h>

#include "testing/engine_commands.hpp"

namespace cr::testing {
namespace {

// Runs the presentation and sermon-folder commands through the engine test fixture against a real
// store, checking both their answers and the rows they leave behind. The fixture's helpers create
// folders, sermons and announcements through the commands themselves and hand back the new ids, so
// each test builds its tree the way a caller would. run_sql writes rows directly for states the
// tests set up by hand, such as looped folder chains and schedules. call gives the JSON or the
// error text, answer gives a rendered string with errors prefixed by "error: ", and rows reads
// query results back as text.
class PresentationCommands : public EngineCommandTest {
 protected:
  // The answered identifier; fails the test on an error.
  std::string created(std::string name, std::string_view args) {
    auto r = call(std::move(name), args);
    EXPECT_TRUE(r && r->is_string()) << (r ? r->dump() : r.error());
    // On failure an empty id comes back so the test carries on; later lookups on it then match
    // nothing and fail on their own.
    return r && r->is_string() ? r->get<std::string>() : std::string();
  }
  std::string folder(const std::string& name, std::optional<std::string> parent = std::nullopt) {
    // A missing parent is sent as a null parentId, which makes a top-level folder.
    return created("sermonFolders:create", dump_json(Json{{"input", {{"name", name}, {"parentId", json_opt(parent)}}}}));
  }
  std::string sermon(const std::string& title, std::optional<std::string> folder_id = std::nullopt) {
    // Each sermon gets one slide holding the single line "one"; a missing folder is sent as null.
    return created("presentations:saveSermon",
                   dump_json(Json{{"input",
                                   {{"title", title},
                                    {"folderId", json_opt(folder_id)},
                                    {"slides", Json::array({{{"lines", {"one"}}}})}}}}));
  }
  std::string announcement(const std::string& title) {
    // Uses the array form, so values bind by position in record order: a null id, the title, its
    // messages, position, background and text colours, mode, then intervalSeconds 30,
    // visibleSeconds 6 and marqueeSeconds 14.
    return created("presentations:saveAnnouncement",
                   dump_json(Json{{"input", Json::array({nullptr, title, {"hi"}, "top", "#000", "#fff", "interval",
                                                         30, 6, 14})}}));
  }
};

TEST_F(PresentationCommands, EachRefusalAnswersItsMessageAndChangesNothing) {
  // Top, Mid and Deep fill all three levels, Deep holds a sermon and Top has a subfolder, so each
  // refusal below has a real target.
  const std::string top = folder("Top");
  const std::string mid = folder("Mid", top);
  const std::string deep = folder("Deep", mid);
  const std::string filed = sermon("Filed", deep);
  const std::string loose = sermon("Loose", top);
  const std::string note = announcement("Notice");
  // A snapshot of every presentation's folder and updated_at and every folder's parent and name;
  // comparing it after the cases proves no refusal wrote anything, not even a timestamp.
  const std::string before = rows("SELECT id || '/' || coalesce(folder_id, '-') || '/' || updated_at FROM presentations "
                                  "UNION ALL SELECT id || '/' || coalesce(parent_id, '-') || '/' || name "
                                  "FROM sermon_folders ORDER BY 1");
  struct Case {
    const char* command;
    std::string args;
    std::string message;
  };
  // Each case meets one refusal: "nobody" and "gone" name no row, note is an announcement, Deep is
  // at the depth limit, Top has Mid under it and Deep holds the Filed sermon.
  const Case cases[] = {
      {"presentations:moveToFolder", dump_json(Json{{"id", "nobody"}, {"folderId", top}}), "Sermon not found"},
      {"presentations:moveToFolder", dump_json(Json{{"id", note}, {"folderId", top}}),
       "Only sermons can be moved between folders"},
      {"presentations:moveToFolder", dump_json(Json{{"id", loose}, {"folderId", "gone"}}), "Target folder not found"},
      {"presentations:saveSermon",
       dump_json(Json{{"input", {{"id", loose}, {"title", "x"}, {"folderId", "gone"}, {"slides", Json::array()}}}}),
       "Target folder not found"},
      {"presentations:saveSermon",
       dump_json(Json{{"input", {{"title", "new"}, {"folderId", "gone"}, {"slides", Json::array()}}}}),
       "Target folder not found"},
      {"sermonFolders:create", dump_json(Json{{"input", {{"name", "x"}, {"parentId", "gone"}}}}),
       "Parent folder not found"},
      {"sermonFolders:create", dump_json(Json{{"input", {{"name", "x"}, {"parentId", deep}}}}),
       "Folders can only be nested 3 levels deep"},
      {"sermonFolders:delete", dump_json(Json{{"id", top}}), "Folder still has subfolders"},
      {"sermonFolders:delete", dump_json(Json{{"id", deep}}), "Folder still has sermons in it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // answer renders an error as "error: " followed by the message, so this checks the exact text.
    EXPECT_EQ(answer(c.command, c.args), "error: " + c.message);
  }
  EXPECT_EQ(rows("SELECT id || '/' || coalesce(folder_id, '-') || '/' || updated_at FROM presentations "
                 "UNION ALL SELECT id || '/' || coalesce(parent_id, '-') || '/' || name "
                 "FROM sermon_folders ORDER BY 1"),
            before);
  (void)filed;
}

TEST_F(PresentationCommands, FoldersNestThreeLevelsAndCorruptChainsEnd) {
  // Levels one, two and three are all accepted, so the limit allows three levels.
  const std::string one = folder("one");
  const std::string two = folder("two", one);
  const std::string three = folder("three", two);
  EXPECT_FALSE(three.empty());
  EXPECT_EQ(rows("SELECT count(*) FROM sermon_folders"), "3");
  // Chains the commands never make: a loop of two, a folder that is its own
  // parent, and a link to a folder that was removed behind the program's back.
  run_sql(R"(
    INSERT INTO sermon_folders VALUES ('x', 'x', 'y', '2024-01-01T00:00:00Z'), ('y', 'y', 'x', '2024-01-01T00:00:00Z'),
                                      ('self', 'self', 'self', '2024-01-01T00:00:00Z'),
                                      ('orphan', 'orphan', 'removed', '2024-01-01T00:00:00Z');
  )");
  struct Case {
    std::string parent;
    bool accepted;
  };
  // Traced through the depth check: one and two have chains of 1 and 2 and are accepted, three has
  // 3 and is refused; x and y point at each other and self at itself, so their chains run to the
  // cap and are refused; orphan's parent no longer exists, so its chain stops at 1 and a child is
  // accepted.
  const Case cases[] = {{one, true}, {two, true}, {three, false}, {"x", false},
                        {"self", false}, {"orphan", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    auto r = call("sermonFolders:create", dump_json(Json{{"input", {{"name", "n"}, {"parentId", c.parent}}}}));
    if (c.accepted) {
      EXPECT_TRUE(r) << r.error();
    } else {
      // The refusal is read from call's error text directly, without the "error: " prefix that
      // answer adds.
      EXPECT_EQ(r ? r->dump() : r.error(), "Folders can only be nested 3 levels deep");
    }
  }
}

TEST_F(PresentationCommands, FoldersListRenameAndDeleteOnceEmpty) {
  // An empty name is accepted here and later replaced by one with spaces, which is kept as given.
  const std::string top = folder("");
  const std::string sub = folder("Sub", top);
  const std::string s = sermon("In sub", sub);
  EXPECT_EQ(answer("sermonFolders:rename", dump_json(Json{{"id", top}, {"name", " Spaced "}})), "null");
  // Renaming a folder that does not exist answers null rather than an error.
  EXPECT_EQ(answer("sermonFolders:rename", R"({"id":"nobody","name":"x"})"), "null");
  auto list = call("sermonFolders:list", "{}");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  for (const Json& f : *list) {
    EXPECT_EQ(f.at("name"), f.at("id") == top ? " Spaced " : "Sub");
    EXPECT_EQ(f.at("parentId"), f.at("id") == top ? Json(nullptr) : Json(top));
    // Each folder entry has exactly four fields.
    EXPECT_EQ(f.size(), 4u);
  }
  // A null folderId moves the sermon to the top level; Sub must be emptied before it can be
  // deleted, and Top only once Sub is gone.
  EXPECT_EQ(answer("presentations:moveToFolder", dump_json(Json{{"id", s}, {"folderId", nullptr}})), "null");
  EXPECT_EQ(answer("sermonFolders:delete", dump_json(Json{{"id", sub}})), "null");
  EXPECT_EQ(answer("sermonFolders:delete", dump_json(Json{{"id", top}})), "null");
  // Deleting an unknown folder also answers null.
  EXPECT_EQ(answer("sermonFolders:delete", R"({"id":"nobody"})"), "null");
  EXPECT_EQ(rows("SELECT count(*) FROM sermon_folders"), "0");
  // The sermon survives the deletes, now at the top level.
  EXPECT_EQ(rows("SELECT coalesce(folder_id, 'top') FROM presentations"), "top");
}

TEST_F(PresentationCommands, SermonSaveStoresSlidesAndKeepsItsFolder) {
  const std::string f = folder("F");
  // Three slide shapes: an object with notes, one without, and the array form [lines, notes]; all
  // come back as objects with lines then notes, missing notes as null, and lines keep their spaces
  // and empty entries.
  auto r = call("presentations:saveSermon",
                R"({"input":{"title":"T","themeId":"theme-1","folderId":")" + f +
                    R"(","slides":[{"notes":"say hi","lines":[" a ",""]},{"lines":[]},[["x"],null]]}})");
  ASSERT_TRUE(r) << r.error();
  const std::string id = r->get<std::string>();
  auto got = call("presentations:get", dump_json(Json{{"id", id}}));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->at("payload"),
            R"({"slides":[{"lines":[" a ",""],"notes":"say hi"},{"lines":[],"notes":null},{"lines":["x"],"notes":null}]})");
  EXPECT_EQ(got->at("type"), "sermon");
  EXPECT_EQ(got->at("themeId"), "theme-1");
  EXPECT_EQ(got->at("folderId"), f);
  std::vector<std::string> keys;
  for (auto it = got->begin(); it != got->end(); ++it) keys.push_back(it.key());
  // The stored record answers its fields in this fixed order.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "type", "title", "themeId", "folderId", "payload", "createdAt",
                                            "updatedAt"}));

  // Saved again without a folder it stays where it is; a new one without a folder goes to the top level.
  EXPECT_EQ(answer("presentations:saveSermon", dump_json(Json{{"input", {{"id", id}, {"title", "T2"}, {"slides", Json::array()}}}})),
            dump_json(Json(id)));
  // The resave keeps folder f while title and payload are replaced; had folder_id been cleared,
  // the concatenation would be NULL and not match.
  EXPECT_EQ(rows("SELECT folder_id || ' ' || title || ' ' || payload FROM presentations WHERE id = ?1", {id}),
            f + R"( T2 {"slides":[]})");
  const std::string other = sermon("Other");
  EXPECT_NE(other, id);
  // Titles are not unique: saving "Other" twice makes two sermons, both at the top level, hence
  // the count of 2 below.
  EXPECT_NE(sermon("Other"), other);
  EXPECT_EQ(rows("SELECT count(*) FROM presentations WHERE folder_id IS NULL"), "2");
  EXPECT_EQ(answer("presentations:get", R"({"id":"nobody"})"), "null");
}

TEST_F(PresentationCommands, RecordsThatBreakTheirTablesAreArgumentErrors) {
  struct Case {
    const char* command;
    const char* args;
    const char* names;  // a text the error must hold
  };
  // Each input breaks its record in one way: a missing field, a wrong element type, a repeated
  // key, an array too short for the record, a non-integer or null number, or a null record.
  const Case cases[] = {
      {"presentations:saveSermon", R"({"input":{"slides":[]}})", "title"},
      {"presentations:saveSermon", R"({"input":{"title":"t"}})", "slides"},
      {"presentations:saveSermon", R"({"input":{"title":"t","slides":[{"notes":"n"}]}})", "lines"},
      {"presentations:saveSermon", R"({"input":{"title":"t","slides":[{"lines":[1]}]}})", "lines"},
      {"presentations:saveSermon", R"({"input":{"title":"t","title":"u","slides":[]}})", "input"},
      {"presentations:saveSermon", R"({"input":["id","t"]})", "input"},
      {"presentations:saveAnnouncement",
       R"({"input":{"title":"a","messages":[],"position":"top","bgColor":"#000","textColor":"#fff","mode":"interval","visibleSeconds":6,"marqueeSeconds":14}})",
       "intervalSeconds"},
      {"presentations:saveAnnouncement",
       R"({"input":{"title":"a","messages":[],"position":"top","bgColor":"#000","textColor":"#fff","mode":"interval","intervalSeconds":2.5,"visibleSeconds":6,"marqueeSeconds":14}})",
       "intervalSeconds"},
      {"presentations:saveAnnouncement",
       R"({"input":{"title":"a","messages":[],"position":"top","bgColor":"#000","textColor":"#fff","mode":"interval","intervalSeconds":1,"visibleSeconds":null,"marqueeSeconds":14}})",
       "visibleSeconds"},
      {"sermonFolders:create", R"({"input":{"parentId":null}})", "name"},
      {"sermonFolders:create", R"({"input":null})", "input"},
      {"presentations:searchSermons", R"({})", "query"},
      {"sermonFolders:rename", R"({"id":"x"})", "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = call(c.command, c.args);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(c.names), std::string::npos) << r.error();
    // Every such error starts with "argument `", marking it as an argument error and not a store
    // refusal.
    EXPECT_EQ(r.error().rfind("argument `", 0), 0u) << r.error();
  }
  // No table gained a row from any rejected call; rows joins the two counts with " | ".
  EXPECT_EQ(rows("SELECT count(*) FROM presentations UNION ALL SELECT count(*) FROM sermon_folders"), "0 | 0");
}

TEST_F(PresentationCommands, AnnouncementPayloadHasSortedKeysAndLeavesTheLiveStateAlone) {
  // The revision before saving, to show the save leaves the live state alone.
  const std::int64_t before = rev();
  // Keys arrive out of order, and no value is range-checked: 0, a negative marqueeSeconds and
  // position "side" are all stored as given.
  auto r = call("presentations:saveAnnouncement",
                R"({"input":{"visibleSeconds":0,"textColor":"#fff","mode":"marquee","marqueeSeconds":-3,)"
                R"("intervalSeconds":30,"bgColor":"#000","position":"side","messages":["b","a"],"title":"Notice",)"
                R"("themeId":"ignored"}})");
  ASSERT_TRUE(r) << r.error();
  // The stored payload has its keys sorted whatever order the input used, and holds no title.
  EXPECT_EQ(rows("SELECT payload FROM presentations"),
            R"({"bgColor":"#000","intervalSeconds":30,"marqueeSeconds":-3,"messages":["b","a"],"mode":"marquee",)"
            R"("position":"side","textColor":"#fff","visibleSeconds":0})");
  // The given themeId was ignored, so theme_id is NULL.
  EXPECT_EQ(rows("SELECT type || ' ' || coalesce(theme_id, 'none') FROM presentations"), "announcement none");
  EXPECT_EQ(rev(), before);
}

TEST_F(PresentationCommands, ListsAndSearch) {
  const std::string f = folder("F");
  const std::string g = folder("G", f);
  sermon("Beta", f);
  sermon("alpha");
  sermon("Gamma grace", g);
  sermon("Delta");
  announcement("Zed");
  announcement("Acme");
  auto titles = [&](std::string name, std::string args) {
    auto r = call(std::move(name), args);
    if (!r) return "error: " + r.error();
    std::string out;
    for (const Json& s : *r) {
      // Each summary has exactly four fields.
      EXPECT_EQ(s.size(), 4u);
      out += (out.empty() ? "" : ",") + s.at("title").get<std::string>();
    }
    return out;
  };
  struct Case {
    const char* command;
    std::string args;
    const char* titles;
  };
  // Lists come sorted by title with capitals first ("Delta" before "alpha"); listing f leaves out
  // G's sermon, and searching "a" finds all four sermons but neither announcement, though "Acme"
  // contains an a.
  const Case cases[] = {
      {"presentations:listSermons", "{}", "Delta,alpha"},
      {"presentations:listSermons", R"({"folderId":null})", "Delta,alpha"},
      {"presentations:listSermons", dump_json(Json{{"folderId", f}}), "Beta"},
      {"presentations:listSermons", dump_json(Json{{"folderId", g}}), "Gamma grace"},
      {"presentations:listSermons", R"({"folderId":"gone"})", ""},
      {"presentations:searchSermons", R"({"query":"  \t "})", ""},
      {"presentations:searchSermons", R"({"query":" GRACE "})", "Gamma grace"},
      {"presentations:searchSermons", R"({"query":"a"})", "Beta,Delta,Gamma grace,alpha"},
      {"presentations:listAnnouncements", "{}", "Acme,Zed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(titles(c.command, c.args), c.titles);
  }
}

TEST_F(PresentationCommands, DeleteTakesThePresentationOutOfEverySchedule) {
  const std::string s = sermon("Gone");
  const std::string kept = sermon("Kept");
  // Two schedules whose created_at differ by a day; both hold the sermon about to be deleted, and
  // the newer one also holds the kept sermon.
  run_sql(R"(
    INSERT INTO schedules VALUES ('old', 'Old', NULL, NULL, '2024-01-01T00:00:00Z', '2024-01-01T00:00:00Z'),
                                 ('new', 'New', NULL, NULL, '2024-01-02T00:00:00Z', '2024-01-02T00:00:00Z');
  )");
  run_sql("INSERT INTO schedule_items VALUES ('i1', 'old', '" + s + "', 0, NULL, NULL, NULL), ('i2', 'new', '" + s +
          "', 0, NULL, NULL, NULL), ('i3', 'new', '" + kept + "', 1, NULL, NULL, NULL)");
  const std::int64_t before = rev();
  EXPECT_EQ(answer("presentations:delete", dump_json(Json{{"id", s}})), "null");
  // Only the kept sermon's item survives, across both schedules.
  EXPECT_EQ(rows("SELECT id FROM schedule_items"), "i3");
  EXPECT_EQ(rows("SELECT title FROM presentations"), "Kept");
  // The delete bumps the revision once and leaves the newer schedule open.
  EXPECT_EQ(rev(), before + 1);
  EXPECT_EQ(engine->lock().controller().state.schedule_id, std::optional<std::string>("new"));
}

}  // namespace
}  // namespace cr::testing
