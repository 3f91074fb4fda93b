/*
 * Tests the settings store against a fresh database from StoreTest. Many tests write raw text
 * through set_setting_raw so readers get values no typed writer would produce. One table-driven
 * test runs every typed reader over the same stored text, to pin down which JSON kinds each
 * accepts and when it falls back. Other tests cover app-wide defaults, the stage display record,
 * the exact text writers store, parsing of a lone optional string, and a writer error.
 */
#include "cr/db/settings.hpp"

#include <gtest/gtest.h>

#include "cr/db/statement.hpp"
#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

class Settings : public cr::testing::StoreTest {
 protected:
  // Writes text verbatim under key, bypassing JSON serialisation, and stops the test if the write
  // fails.
  void store(const std::string& key, const std::string& text) {
    ASSERT_TRUE(set_setting_raw(db(), key, text));
  }
};

TEST_F(Settings, EmptyTableGivesTheDefaultAppSettings) {
  // The expected dump keeps the key order app_settings_to_json writes, with every value at its
  // built-in default.
  EXPECT_EQ(dump_json(app_settings_to_json(get_app_settings(db()))),
            R"({"uiTheme":"dark","uiFontScale":1.0,"confirmBeforeDelete":true,"defaultTranslationId":null,)"
            R"("defaultLinesPerSlide":4,"hiddenTranslationIds":["ASV","BSB","CebPinadayag","Tausug","sml_BL_2008"],)"
            R"("autoDownloadUpdates":true,"clockEnabled":false,"clockPosition":"bottom-right","stageEnabled":false,)"
            R"("stageAutoOpen":true,"stageLayout":true,"keepOutputOnClose":false})");
}

// Stored text -> what each reader gives (default 4 / 1.5 / "dflt" / {"d"} / none).
TEST_F(Settings, ReadersTableOfStoredText) {
  // Each row gives the stored text and what each reader returns, with reader defaults 4, none,
  // 1.5, "dflt", "dflt" and {"d"}.
  struct Case {
    std::string text;
    std::int64_t i64;
    std::optional<std::int64_t> opt_i64;
    double f64;
    std::optional<bool> boolean;  // none: default (false) and default (true) both come back
    std::string str;
    std::optional<std::string> opt_str;  // default "dflt"
    std::vector<std::string> list;
  };
  const std::string d = "dflt";
  const std::vector<std::string> dl = {"d"};
  // "4319.0" and "4.3e3" are numbers but not integers, so only the double reader takes them.
  // 9223372036854775808 is one past INT64_MAX, so the integer readers fall back while the double
  // reader still reads it. "true x", "7 7" and the empty string fail strict parsing, so every
  // reader gives its default.
  const std::vector<Case> cases = {
      {"4319", 4319, 4319, 4319.0, {}, d, d, dl},
      {"-1", -1, -1, -1.0, {}, d, d, dl},
      {" 7 \n", 7, 7, 7.0, {}, d, d, dl},
      {"4319.0", 4, {}, 4319.0, {}, d, d, dl},
      {"4.3e3", 4, {}, 4300.0, {}, d, d, dl},
      {"4.5", 4, {}, 4.5, {}, d, d, dl},
      {"\"4\"", 4, {}, 1.5, {}, "4", "4", dl},
      {"9223372036854775807", INT64_MAX, INT64_MAX, 9223372036854775807.0, {}, d, d, dl},
      {"9223372036854775808", 4, {}, 9223372036854775808.0, {}, d, d, dl},
      {"-9223372036854775808", INT64_MIN, INT64_MIN, -9223372036854775808.0, {}, d, d, dl},
      {"null", 4, {}, 1.5, {}, d, std::nullopt, dl},
      {"true", 4, {}, 1.5, true, d, d, dl},
      {"false\r\n", 4, {}, 1.5, false, d, d, dl},
      {"true x", 4, {}, 1.5, {}, d, d, dl},
      {"\"a\\\"b\\u00e9\"", 4, {}, 1.5, {}, "a\"b\xc3\xa9", "a\"b\xc3\xa9", dl},
      {"[]", 4, {}, 1.5, {}, d, d, {}},
      {"[\"ASV\",\"x\"]", 4, {}, 1.5, {}, d, d, {"ASV", "x"}},
      {"[\"ASV\",1]", 4, {}, 1.5, {}, d, d, dl},
      {"{\"a\":1,\"a\":2}", 4, {}, 1.5, {}, d, d, dl},
      {"", 4, {}, 1.5, {}, d, d, dl},
      {"7 7", 4, {}, 1.5, {}, d, d, dl},
  };
  // Each case overwrites the same key, so no earlier case carries into a later one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    store("k", c.text);
    EXPECT_EQ(get_setting_i64(db(), "k", 4), c.i64);
    EXPECT_EQ(get_setting_opt_i64(db(), "k"), c.opt_i64);
    EXPECT_EQ(get_setting_f64(db(), "k", 1.5), c.f64);
    // When no boolean is expected, the reader must return whichever default it gets, checked with
    // both values.
    if (c.boolean) {
      EXPECT_EQ(get_setting_bool(db(), "k", !*c.boolean), *c.boolean);
    } else {
      EXPECT_FALSE(get_setting_bool(db(), "k", false));
      EXPECT_TRUE(get_setting_bool(db(), "k", true));
    }
    EXPECT_EQ(get_setting_string(db(), "k", d), c.str);
    // Only null makes the optional-string reader return none instead of its default.
    EXPECT_EQ(get_setting_opt_string(db(), "k", d), c.opt_str);
    EXPECT_EQ(get_setting_string_list(db(), "k", dl), c.list);
  }
}

TEST_F(Settings, MissingRowAndNonTextValueGiveDefaults) {
  EXPECT_EQ(get_setting_i64(db(), "remotePort", 4319), 4319);
  EXPECT_EQ(get_setting_opt_string(db(), "nothing", std::string("x")), std::string("x"));
  // TEXT affinity keeps a bound integer readable as text; a blob is not text.
  ASSERT_TRUE(execute(db(), "INSERT INTO settings (key, value) VALUES ('n', ?1)", {std::int64_t{12}}));
  // The bound integer is read as the text 12 and parsed as JSON.
  EXPECT_EQ(get_setting_i64(db(), "n", 3), 12);
  // Stored as a blob, the value no longer reads as text, so the default 3 comes back.
  ASSERT_TRUE(execute(db(), "UPDATE settings SET value = x'3132' WHERE key = 'n'"));
  EXPECT_EQ(get_setting_i64(db(), "n", 3), 3);
}

TEST_F(Settings, AppSettingsReadsEachKeyWithItsKind) {
  // Each stored value differs from its built-in default, so reading the whole struct shows each
  // key goes through the reader of its own kind.
  store("defaultLinesPerSlide", "4.5");
  store("uiFontScale", "2");
  store("defaultTranslationId", "null");
  store("hiddenTranslationIds", "[]");
  store("clockPosition", "\"top-left\"");
  store("stageEnabled", "true");
  AppSettings s = get_app_settings(db());
  EXPECT_EQ(s.default_lines_per_slide, 4);
  EXPECT_EQ(s.ui_font_scale, 2.0);
  EXPECT_EQ(s.default_translation_id, std::nullopt);
  EXPECT_TRUE(s.hidden_translation_ids.empty());
  EXPECT_EQ(s.clock_position, "top-left");
  EXPECT_TRUE(s.stage_enabled);
  store("defaultTranslationId", "7");
  // A number is not a string, so defaultTranslationId falls back to its default none.
  EXPECT_EQ(get_app_settings(db()).default_translation_id, std::nullopt);
  // A count of lines is never negative.
  for (const char* lines : {"-2", "0", "12"}) {
    store("defaultLinesPerSlide", lines);
    // Only -2 is replaced by 4; 0 and 12 come back unchanged.
    std::int64_t want = std::string(lines) == "-2" ? 4 : std::stoll(lines);
    EXPECT_EQ(get_app_settings(db()).default_lines_per_slide, want) << lines;
  }
}

TEST_F(Settings, StageDisplayRecord) {
  const DisplayRecord def{"default", {1, 2, 3, 4}};
  struct Case {
    std::string text;
    std::optional<DisplayRecord> want;
  };
  // Negative x, reordered keys and extra keys are accepted, and null gives none. The default comes
  // back for a width of -1 or 4294967296, an x of 2147483648 (one past int32's max), a missing
  // bounds, a repeated key or a numeric name.
  const std::vector<Case> cases = {
      {R"({"name":"HDMI-1","bounds":{"x":-1920,"y":0,"width":1920,"height":1080}})",
       DisplayRecord{"HDMI-1", {-1920, 0, 1920, 1080}}},
      {R"({"bounds":{"height":1,"width":2,"y":3,"x":4},"extra":1,"name":"n"})", DisplayRecord{"n", {4, 3, 2, 1}}},
      {"null", std::nullopt},
      {R"({"name":"n","bounds":{"x":0,"y":0,"width":-1,"height":1}})", def},
      {R"({"name":"n","bounds":{"x":0,"y":0,"width":4294967296,"height":1}})", def},
      {R"({"name":"n","bounds":{"x":2147483648,"y":0,"width":1,"height":1}})", def},
      {R"({"name":"n"})", def},
      {R"({"name":"n","name":"m","bounds":{"x":0,"y":0,"width":1,"height":1}})", def},
      {R"({"name":1,"bounds":{"x":0,"y":0,"width":1,"height":1}})", def},
  };
  // With no row stored yet, the default comes back.
  EXPECT_EQ(get_stage_display_record(db(), def), def);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    store("displays.stage.info", c.text);
    EXPECT_EQ(get_stage_display_record(db(), def), c.want);
  }
}

TEST_F(Settings, WritersStoreCompactJsonAndUpsertOneRow) {
  ASSERT_TRUE(set_setting_string(db(), "uiTheme", "li\"ght\n"));
  // This write replaces the row from the line above instead of adding a second one.
  ASSERT_TRUE(set_setting_string(db(), "uiTheme", "light"));
  ASSERT_TRUE(set_setting_opt_string(db(), "logoMediaId", std::nullopt));
  ASSERT_TRUE(set_setting_string_list(db(), "seededMediaIds", {"a", "b"}));
  ASSERT_TRUE(set_setting_bool(db(), "stageLayout", false));
  ASSERT_TRUE(set_display_setting(db(), "displays.main", INT64_MIN));
  ASSERT_TRUE(set_display_setting(db(), "displays.stage", std::nullopt));
  ASSERT_TRUE(set_display_record_setting(db(), "displays.main.info", {"DP-1", {0, -5, 1280, 800}}));
  // Key b stays before a in the stored text, so the object keeps its insertion order.
  ASSERT_TRUE(set_setting_json(db(), "any", Json::parse(R"({"b":1,"a":[true,null]})")));
  // ORDER BY key makes the expected list sorted by key.
  auto st = query(db(), "SELECT key, value FROM settings ORDER BY key");
  auto rows = collect_rows<std::string>(*st, [](Row r) -> StoreResult<std::string> {
    CR_ASSIGN(auto k, r.text(0));
    CR_ASSIGN(auto v, r.text(1));
    return k + "=" + v;
  });
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, (std::vector<std::string>{
                       "any={\"b\":1,\"a\":[true,null]}",
                       "displays.main=-9223372036854775808",
                       "displays.main.info={\"name\":\"DP-1\",\"bounds\":{\"x\":0,\"y\":-5,\"width\":1280,\"height\":800}}",
                       "displays.stage=null", "logoMediaId=null", "seededMediaIds=[\"a\",\"b\"]",
                       "stageLayout=false", "uiTheme=\"light\""}));
  // INT64_MIN survives being written as JSON and reads back exactly.
  EXPECT_EQ(get_setting_opt_i64(db(), "displays.main"), INT64_MIN);
}

TEST(ParseOptStringJson, AcceptsOneStringOrNullOnly) {
  struct Case {
    std::string text;
    bool ok;
    std::optional<std::string> want;
  };
  // A single string or null may have whitespace around it, and the empty string is a valid value.
  // A bare word, two values, trailing text, and numbers, arrays or objects are all rejected.
  const std::vector<Case> cases = {
      {"\"logo-1\"", true, "logo-1"},
      {"\"\" \n", true, ""},
      {" null\t", true, std::nullopt},
      {"\"a\\u00e9\"", true, "a\xc3\xa9"},
      {"", false, {}},
      {"logo-1", false, {}},
      {"\"a\" \"b\"", false, {}},
      {"\"a\"x", false, {}},
      {"1", false, {}},
      {"[\"a\"]", false, {}},
      {"{}", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = parse_opt_string_json(c.text);
    ASSERT_EQ(r.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*r, c.want);
    }
  }
}

TEST_F(Settings, WriterFailureIsReturned) {
  // Without the table the upsert fails, and SQLite's message comes back in the error.
  ASSERT_TRUE(execute(db(), "DROP TABLE settings"));
  auto r = set_setting_bool(db(), "k", true);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "no such table: settings");
  // A reader in the same state falls back to its default rather than failing.
  EXPECT_TRUE(get_setting_bool(db(), "k", true));
}

}  // namespace
}  // namespace cr::db
