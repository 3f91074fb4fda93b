// The theme commands through the dispatcher on a real store.
#include <gtest/gtest.h>

#include "testing/engine_commands.hpp"

namespace cr::desktop {
namespace {

// Each helper turns a theme command into a string a test can compare directly, such as an answer,
// an error text or one listed theme.
class ThemeCommands : public cr::testing::EngineCommandTest {
 protected:
  // The theme text is spliced in raw as the "theme" argument, so callers can send either an object
  // or the array form.
  std::string save(const std::string& theme) { return answered_text("themes:save", R"({"theme":)" + theme + "}"); }
  // The theme as "themes:list" gives it, without its id; "none" when not listed.
  std::string listed(const std::string& id) {
    // A failed list call comes back as an error text instead of failing the test, so the mismatch
    // shows up in the comparison.
    auto r = call("themes:list", "{}");
    if (!r) return "error: " + r.error();
    for (Json t : *r)
      if (t["id"] == id) {
        // Dropping the id keeps the expected texts the same whatever id the save chose.
        t.erase("id");
        return dump_json(t);
      }
    return "none";
  }
  std::string defaults() { return answer("themes:defaults", "{}"); }
  void set_default(const std::string& type, const std::string& id) {
    // "null" is the answer a successful setDefault gives, so any error text fails here with the
    // message shown.
    ASSERT_EQ(answer("themes:setDefault", R"({"type":")" + type + R"(","themeId":")" + id + R"("})"), "null");
  }
};

TEST_F(ThemeCommands, SaveFillsDefaultsAndKeepsWhatIsNotSent) {
  // The empty id counts as absent and null fontSizePercent counts as absent, so the save chooses
  // the id and the stored theme gets the default size of 100.
  const std::string id = save(R"({"name":"Plain","id":"","fontSizePercent":null})");
  // Only the length of the chosen id is checked; the listing below then finds the theme by that
  // id.
  ASSERT_EQ(id.size(), 36u) << id;
  // Every field not sent comes back with its default. paddingPercent is stored as a number, so it
  // lists as 8.0.
  EXPECT_EQ(listed(id),
            R"({"name":"Plain","fontFamily":"Inter","fontSizePercent":100,"fontWeight":"700","textColor":"#FFFFFF",)"
            R"("textShadow":null,"bgColor":"#000000","bgMediaId":null,"bgMediaType":null,"bgFill":"cover",)"
            R"("hAlign":"center","vAlign":"center","paddingPercent":8.0,"refPosition":"bottom-right",)"
            R"("refFontSizePercent":100,"transitionType":"fade","transitionMs":300,"isBuiltin":false})");

  // This sets every field with the caller's own id "t", so each later case can show which stored
  // values an update keeps.
  const std::string full =
      R"({"id":"t","name":"Full","fontFamily":"Serif","fontSizePercent":120,"fontWeight":"400",)"
      R"("textColor":"#111","textShadow":"0 0 2px #000","bgColor":"#222","bgMediaId":"m1","bgMediaType":"video",)"
      R"("bgFill":"tile","hAlign":"left","vAlign":"top","paddingPercent":3,"refPosition":"center",)"
      R"("refFontSizePercent":90,"transitionType":"zoom","transitionMs":500})";
  struct Case {
    std::string what;
    std::string update;
    std::string want;  // the listed theme after saving `full`, then `update`
  };
  // The second case shows that null clears only the shadow and media fields: null bgFill counts as
  // absent, so "tile" stays. In the array case, index 8 is bgMediaId ("m2") and index 13 is
  // paddingPercent (0.5). Its nulls at index 6 (textShadow) and index 9 (bgMediaType) clear, and
  // every other null keeps the stored value.
  const std::vector<Case> cases = {
      {"name and colour only", R"({"id":"t","name":"Renamed","textColor":"#EEE"})",
       R"({"name":"Renamed","fontFamily":"Serif","fontSizePercent":120,"fontWeight":"400","textColor":"#EEE",)"
       R"("textShadow":"0 0 2px #000","bgColor":"#222","bgMediaId":"m1","bgMediaType":"video","bgFill":"tile",)"
       R"("hAlign":"left","vAlign":"top","paddingPercent":3.0,"refPosition":"center","refFontSizePercent":90,)"
       R"("transitionType":"zoom","transitionMs":500,"isBuiltin":false})"},
      {"null clears shadow and media, keeps the rest",
       R"({"id":"t","name":"Full","textShadow":null,"bgMediaId":null,"bgMediaType":null,"bgFill":null})",
       R"({"name":"Full","fontFamily":"Serif","fontSizePercent":120,"fontWeight":"400","textColor":"#111",)"
       R"("textShadow":null,"bgColor":"#222","bgMediaId":null,"bgMediaType":null,"bgFill":"tile",)"
       R"("hAlign":"left","vAlign":"top","paddingPercent":3.0,"refPosition":"center","refFontSizePercent":90,)"
       R"("transitionType":"zoom","transitionMs":500,"isBuiltin":false})"},
      {"as an array of all fields, whose nulls clear",
       R"(["t","Arr",null,null,null,null,null,null,"m2",null,null,null,null,0.5,null,null,null,null])",
       R"({"name":"Arr","fontFamily":"Serif","fontSizePercent":120,"fontWeight":"400","textColor":"#111",)"
       R"("textShadow":null,"bgColor":"#222","bgMediaId":"m2","bgMediaType":null,"bgFill":"tile",)"
       R"("hAlign":"left","vAlign":"top","paddingPercent":0.5,"refPosition":"center","refFontSizePercent":90,)"
       R"("transitionType":"zoom","transitionMs":500,"isBuiltin":false})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Saving `full` again first makes each case start from the same stored theme, whatever the
    // previous case changed.
    ASSERT_EQ(save(full), "t");
    const std::int64_t rev0 = rev();
    ASSERT_EQ(save(c.update), "t");
    // A save raises the revision by exactly one, even when it only updates an existing theme.
    EXPECT_EQ(rev(), rev0 + 1);
    EXPECT_EQ(listed("t"), c.want);
  }
}

TEST_F(ThemeCommands, BuiltinThemesCanBeChangedButNotDeleted) {
  const std::string builtin(db::kThemeBuiltinWarm);
  ASSERT_EQ(save(R"({"id":")" + builtin + R"(","name":"Mine now"})"), builtin);
  set_default("song", builtin);
  const std::int64_t rev0 = rev();
  // A refused delete leaves the revision, the row and the song default that names the theme
  // unchanged.
  EXPECT_EQ(answer("themes:delete", R"({"id":")" + builtin + R"("})"), "error: Built-in themes cannot be deleted");
  EXPECT_EQ(rev(), rev0);
  EXPECT_EQ(rows("SELECT name || ' ' || is_builtin FROM themes WHERE id = ?1", {builtin}), "Mine now 1");
  EXPECT_EQ(defaults(), R"({"song":")" + builtin + R"(","scripture":null,"sermon":null})");
}

TEST_F(ThemeCommands, DeleteClearsOnlyTheDefaultsThatNamedTheTheme) {
  // Themes "a" and "b" are made once. "b" is never deleted, so it stays in every case.
  for (const char* id : {"a", "b"}) ASSERT_EQ(save(std::string(R"({"id":")") + id + R"(","name":"x"})"), id);
  struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> before;  // type, theme id
    // An empty trigger text means no trigger is installed for that case.
    std::string trigger;                                       // makes the DELETE fail
    std::string answer;
    std::string defaults_after;
    std::string themes_after;
  };
  const std::vector<Case> cases = {
      {"song and sermon named it", {{"song", "a"}, {"scripture", "b"}, {"sermon", "a"}}, "", "null",
       R"({"song":null,"scripture":"b","sermon":null})", "b"},
      {"failed delete keeps every default", {{"song", "a"}, {"scripture", "a"}, {"sermon", "b"}},
       "CREATE TRIGGER t BEFORE DELETE ON themes BEGIN SELECT RAISE(ABORT, 'delete refused'); END",
       "error: delete refused", R"({"song":"a","scripture":"a","sermon":"b"})", "a | b"},
      {"no default named it", {{"song", "b"}, {"scripture", "b"}, {"sermon", "b"}}, "", "null",
       R"({"song":"b","scripture":"b","sermon":"b"})", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "a" is saved again in each case because a successful case deletes it.
    ASSERT_EQ(save(R"({"id":"a","name":"x"})"), "a");
    // Every case sets all three types, so no default carries over from the previous case.
    for (const auto& [type, id] : c.before) set_default(type, id);
    if (!c.trigger.empty()) run_sql(c.trigger);
    const std::int64_t rev0 = rev();
    EXPECT_EQ(answer("themes:delete", R"({"id":"a"})"), c.answer);
    // The revision rises only when the delete answers "null"; the refused delete leaves it as it
    // was.
    EXPECT_EQ(rev(), c.answer == "null" ? rev0 + 1 : rev0);
    // The trigger is dropped here so that later cases and the final delete are not refused.
    if (!c.trigger.empty()) run_sql("DROP TRIGGER t");
    EXPECT_EQ(defaults(), c.defaults_after);
    EXPECT_EQ(rows("SELECT id FROM themes WHERE id IN ('a', 'b') ORDER BY id"), c.themes_after);
  }
  // An unknown id is not an error: themes_delete skips the deletion but still rebuilds, and the
  // test expects the revision to rise by one.
  const std::int64_t rev0 = rev();
  EXPECT_EQ(answer("themes:delete", R"({"id":"nothing"})"), "null");
  EXPECT_EQ(rev(), rev0 + 1);
}

// The type is not checked against a list, and the theme id is not checked against the stored
// themes ("never-stored" is kept as given).
TEST_F(ThemeCommands, SetDefaultStoresUnderTheTypeAsGiven) {
  EXPECT_EQ(defaults(), R"({"song":null,"scripture":null,"sermon":null})");
  set_default("scripture", "b");
  // "announcement" is stored under its own key but never appears in the defaults answer, which
  // reports only song, scripture and sermon.
  set_default("announcement", "c");
  EXPECT_EQ(answer("themes:setDefault", R"({"type":"sermon","themeId":"never-stored"})"), "null");
  EXPECT_EQ(defaults(), R"({"song":null,"scripture":"b","sermon":"never-stored"})");
  // A missing themeId and a null themeId both clear the default.
  EXPECT_EQ(answer("themes:setDefault", R"({"type":"scripture"})"), "null");
  EXPECT_EQ(answer("themes:setDefault", R"({"type":"sermon","themeId":null})"), "null");
  EXPECT_EQ(defaults(), R"({"song":null,"scripture":null,"sermon":null})");
  // Rows are in key order: announcement, scripture, sermon. Values are JSON texts, so the theme id
  // is quoted and a cleared default is stored as null.
  EXPECT_EQ(rows("SELECT value FROM settings WHERE key LIKE 'defaultTheme.%' ORDER BY key"),
            R"("c" | null | null)");
  // A stored value that is not JSON, and one that is a JSON number ('7' for song), are both
  // expected to read back as null.
  run_sql("UPDATE settings SET value = 'not json' WHERE key = 'defaultTheme.announcement'");
  run_sql("INSERT INTO settings (key, value) VALUES ('defaultTheme.song', '7')");
  EXPECT_EQ(defaults(), R"({"song":null,"scripture":null,"sermon":null})");
}

// Every case must fail with an argument error before anything is stored. The checks after the loop
// show that no theme, no default setting and no revision step was added.
TEST_F(ThemeCommands, ArgumentErrorsNameArgumentAndCommandAndChangeNothing) {
  struct Case {
    const char* command;
    const char* args;
    const char* key;
    const char* detail;
  };
  // A null "id" is a present value, so it reads as "expected a text, found null" rather than as a
  // missing key. A one-element array fails the record's field count of 18.
  const Case cases[] = {
      {"themes:save", "{}", "theme", "missing"},
      {"themes:save", R"({"theme":{"id":"x"}})", "theme", "missing field `name`"},
      {"themes:save", R"({"theme":{"name":"n","fontSizePercent":"12"}})", "theme", "fontSizePercent"},
      {"themes:save", R"({"theme":{"name":"n","paddingPercent":"8"}})", "theme", "paddingPercent"},
      {"themes:save", R"({"theme":{"name":"n","textShadow":1}})", "theme", "textShadow"},
      {"themes:save", R"({"theme":{"name":"n","bgMediaId":false}})", "theme", "bgMediaId"},
      {"themes:save", R"({"theme":["n"]})", "theme", "array of 18"},
      {"themes:delete", R"({"id":null})", "id", "null"},
      {"themes:setDefault", R"({"themeId":"a"})", "type", "missing"},
      {"themes:setDefault", R"({"type":"song","themeId":5})", "themeId", "the integer 5"},
  };
  const std::string themes_before = rows("SELECT id FROM themes ORDER BY id");
  const std::int64_t rev0 = rev();
  for (const Case& c : cases) expect_argument_error(c.command, c.args, c.key, c.detail);
  EXPECT_EQ(rows("SELECT id FROM themes ORDER BY id"), themes_before);
  // No default setting exists at the start, and the failed setDefault calls must not have written
  // one.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM settings WHERE key LIKE 'defaultTheme.%'"), "0");
  EXPECT_EQ(rev(), rev0);
}

}  // namespace
}  // namespace cr::desktop
