// The settings commands through the dispatcher on a real store.
#include <gtest/gtest.h>

#include "testing/engine_commands.hpp"

namespace cr::desktop {
namespace {

// Adds two helpers to the shared command fixture. stored gives the raw text of a setting's row, or
// empty text when there is no row. all answers settings:getAll, failing the current test and
// giving a null Json when the command errs.
class SettingsCommands : public testing::EngineCommandTest {
 protected:
  std::string stored(const std::string& key) {
    return rows("SELECT value FROM settings WHERE key = ?1", {db::SqlValue(key)});
  }
  Json all() {
    auto r = call("settings:getAll", "{}");
    EXPECT_TRUE(r);
    return r ? *r : Json();
  }
};

// Compared as text, so the key order and number formatting of the answer matter; for example,
// uiFontScale prints as 1.0, not 1.
constexpr const char* kFreshSettings =
    R"({"uiTheme":"dark","uiFontScale":1.0,"confirmBeforeDelete":true,"defaultTranslationId":null,)"
    R"("defaultLinesPerSlide":4,"hiddenTranslationIds":["ASV","BSB","CebPinadayag","Tausug","sml_BL_2008"],)"
    R"("autoDownloadUpdates":true,"clockEnabled":false,"clockPosition":"bottom-right","stageEnabled":false,)"
    R"("stageAutoOpen":true,"stageLayout":true,"keepOutputOnClose":false})";

TEST_F(SettingsCommands, FreshStoreAnswersEveryDefaultInOrder) {
  EXPECT_EQ(answer("settings:getAll", "{}"), kFreshSettings);
  // Reading every default from a fresh store leaves the revision at zero.
  EXPECT_EQ(rev(), 0);
}

TEST_F(SettingsCommands, StoredValuesOfTheWrongKindReadAsDefaults) {
  struct Case {
    const char* key;
    const char* value;  // JSON text as set
    const char* reads;  // what getAll then answers for the key
  };
  // Each value is set through the command, its stored text must equal the input JSON text exactly,
  // and getAll then shows what the reader makes of it. An integer 2 is accepted as the float 2.0
  // and -0.5 is kept, but a quoted "1.2" falls back to 1.0. defaultLinesPerSlide keeps 6, while
  // 3.5 and -2 fall back to 4.
  const Case cases[] = {
      {"uiFontScale", "2", "2.0"},
      {"uiFontScale", "\"1.2\"", "1.0"},
      {"uiFontScale", "-0.5", "-0.5"},
      {"hiddenTranslationIds", "[]", "[]"},
      {"hiddenTranslationIds", "7", R"(["ASV","BSB","CebPinadayag","Tausug","sml_BL_2008"])"},
      {"defaultLinesPerSlide", "3.5", "4"},
      {"defaultLinesPerSlide", "-2", "4"},
      {"defaultLinesPerSlide", "6", "6"},
      {"defaultTranslationId", "null", "null"},
      {"defaultTranslationId", "\"WEB\"", "\"WEB\""},
      {"uiTheme", "null", "\"dark\""},
      {"keepOutputOnClose", "1", "false"},
      {"stageEnabled", "\"true\"", "false"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.key) + " = " + k.value);
    // The value text is pasted unquoted into the arguments, so each case's value is the JSON
    // exactly as sent.
    ASSERT_EQ(answer("settings:set", R"({"key":")" + std::string(k.key) + R"(","value":)" + k.value + "}"),
              "null");
    EXPECT_EQ(stored(k.key), k.value);
    EXPECT_EQ(dump_json(all()[k.key]), k.reads);
  }
  // Text the setter would never write: anything after the number.
  run_sql("UPDATE settings SET value = '1.2x' WHERE key = 'uiFontScale'");
  // The reader rejects the trailing x rather than taking the leading 1.2.
  EXPECT_EQ(dump_json(all()["uiFontScale"]), "1.0");
}

TEST_F(SettingsCommands, SetStoresCompactJsonUnderAnyKey) {
  struct Case {
    const char* args;
    const char* key;
    const char* stored;
  };
  // Whitespace in the input is dropped on store, the é stays as UTF-8 text while the line feed is
  // escaped, and an empty key is accepted like any other.
  const Case cases[] = {
      {R"({"key":"x","value":{ "a" : [1, 2.5, "é\n"] }})", "x", "{\"a\":[1,2.5,\"é\\n\"]}"},
      {R"({"key":"","value":"text"})", "", "\"text\""},
      {R"({"key":"remotePort","value":null})", "remotePort", "null"},
      {R"({"key":"clockEnabled","value":true})", "clockEnabled", "true"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    ASSERT_EQ(answer("settings:set", k.args), "null");
    EXPECT_EQ(stored(k.key), k.stored);
  }
  // The live clock follows only the clock command.
  EXPECT_FALSE(engine->lock().controller().state.clock.enabled);
  // Plain setting writes bump no revision and, since no key here is stageEnabled, close no window.
  EXPECT_EQ(rev(), 0);
  EXPECT_TRUE(host.closed_windows.empty());
}

TEST_F(SettingsCommands, StageCanOnlyBeSwitchedOff) {
  const std::string refusal = "error: The stage display is disabled (beta) \xE2\x80\x94 it cannot be enabled yet.";
  struct Case {
    const char* args;
    std::string answer;
    const char* stored;  // "" for no row
    std::size_t closes;
  };
  // The cases run in order on one store, so the stored text and the close count carry over. The
  // first refusal leaves no row and the second keeps the earlier false. The string "true" and null
  // are stored and each closes the window again. The differently cased key closes nothing, and a
  // missing value is an argument error that changes nothing.
  const Case cases[] = {
      {R"({"key":"stageEnabled","value":true})", refusal, "", 0},
      {R"({"key":"stageEnabled","value":false})", "null", "false", 1},
      {R"({"key":"stageEnabled","value":true})", refusal, "false", 1},
      {R"({"key":"stageEnabled","value":"true"})", "null", "\"true\"", 2},
      {R"({"key":"stageEnabled","value":null})", "null", "null", 3},
      {R"({"key":"StageEnabled","value":true})", "null", "null", 3},  // another key
      {R"({"key":"stageEnabled"})", "", "null", 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    std::string got = answer("settings:set", k.args);
    if (k.answer.empty()) {
      // An rfind at position 0 checks only that the answer starts with this text.
      EXPECT_EQ(got.rfind("error: argument `value` of command `settings:set`", 0), 0u) << got;
    } else {
      EXPECT_EQ(got, k.answer);
    }
    EXPECT_EQ(stored("stageEnabled"), k.stored);
    EXPECT_EQ(host.closed_windows.size(), k.closes);
    // Whatever is stored, getAll reads stageEnabled as false.
    EXPECT_FALSE(all()["stageEnabled"].get<bool>());
  }
  EXPECT_EQ(host.closed_windows.back(), "stage");
}

TEST_F(SettingsCommands, SetClockStoresBothAndMovesTheLiveClock) {
  struct Case {
    const char* args;
    bool ok;
    const char* enabled;
    const char* position;
  };
  // Run in order: the second case leaves false and "anywhere" stored, every later failing case
  // must leave those, and so the final getAll still reads them. The position is not checked, so
  // "anywhere" is accepted.
  const Case cases[] = {
      {R"({"enabled":true,"position":"top-left"})", true, "true", "\"top-left\""},
      {R"({"enabled":false,"position":"anywhere"})", true, "false", "\"anywhere\""},
      {R"({"enabled":true})", false, "false", "\"anywhere\""},
      {R"({"enabled":"true","position":"top-left"})", false, "false", "\"anywhere\""},
      {R"({"enabled":true,"position":null})", false, "false", "\"anywhere\""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args);
    const std::int64_t before = rev();
    const db::ClockConfig clock_before = engine->lock().controller().state.clock;
    std::string got = answer("settings:setClock", k.args);
    EXPECT_EQ(got == "null", k.ok) << got;
    EXPECT_EQ(stored("clockEnabled"), k.enabled);
    EXPECT_EQ(stored("clockPosition"), k.position);
    const db::ClockConfig clock = engine->lock().controller().state.clock;
    if (k.ok) {
      EXPECT_EQ(clock.enabled, std::string(k.enabled) == "true");
      EXPECT_EQ(dump_json(Json(clock.position)), k.position);
      // A successful call bumps the revision by exactly one, and the last notification carries
      // that revision.
      EXPECT_EQ(rev(), before + 1);
      EXPECT_EQ(notified_revs.back(), rev());
    } else {
      EXPECT_EQ(clock, clock_before);
      EXPECT_EQ(rev(), before);
    }
  }
  Json s = all();
  EXPECT_EQ(s["clockEnabled"], false);
  EXPECT_EQ(s["clockPosition"], "anywhere");
}

TEST_F(SettingsCommands, FailedWritesAnswerTheStoreText) {
  run_sql("DROP TABLE settings");
  for (const char* command : {"settings:set", "settings:setClock"}) {
    SCOPED_TRACE(command);
    // One argument object carries the keys both commands read, so the dropped table is the only
    // reason either can fail.
    std::string got = answer(command, R"({"key":"stageEnabled","value":false,"enabled":true,"position":"x"})");
    EXPECT_NE(got.find("no such table: settings"), std::string::npos) << got;
  }
  // The failed write returns before the stage window would be closed or the live clock moved.
  EXPECT_TRUE(host.closed_windows.empty());
  EXPECT_FALSE(engine->lock().controller().state.clock.enabled);
  EXPECT_EQ(rev(), 0);
  // Reads never fail: every key gives its default.
  EXPECT_EQ(answer("settings:getAll", "{}"), kFreshSettings);
}

}  // namespace
}  // namespace cr::desktop
