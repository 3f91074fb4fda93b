/*
 * Tests the theme store against a database from the StoreTest fixture. Helpers read back a stored
 * theme, save with a fixed timestamp, and read created_at, which Theme does not carry. The cases
 * cover defaults and JSON key order, merging partial saves, built-in installation, rejection of
 * wrongly typed stored values, deletion with the default-theme settings, and errors passed through
 * from SQLite.
 */
#include "cr/db/repos/themes.hpp"

#include <gtest/gtest.h>

#include "cr/db/settings.hpp"
#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

class Themes : public cr::testing::StoreTest {
 protected:
  // Records a test failure rather than aborting, and returns an empty Theme so the calling test
  // can go on and report further mismatches.
  Theme stored(const std::string& id) {
    auto t = get_theme(db(), id);
    EXPECT_TRUE(t) << t.error().message;
    EXPECT_TRUE(t && *t) << "no theme " << id;
    return t && *t ? **t : Theme{};
  }
  // The fixed default time lets tests compare created_at exactly. Returns an empty string on
  // failure.
  std::string save(const ThemeInput& in, const std::string& now = "2026-03-01T09:30:05.120Z") {
    auto r = save_theme(db(), in, now);
    EXPECT_TRUE(r) << r.error().message;
    return r ? *r : std::string();
  }
  std::string created_at(const std::string& id) {
    // created_at is not part of Theme, so it is read with a raw query by column index 0.
    auto st = query(db(), "SELECT created_at FROM themes WHERE id = ?1", {id});
    auto v = first_row<std::string>(*st, [](const Row& r) { return r.text(0); });
    return v && *v ? **v : std::string();
  }
};

// Every style field set, both background fields set: a theme to change piecemeal.
ThemeInput full_input(const std::string& id) {
  // Every value differs from default_theme, so a partial save that fell back to a default instead
  // of the stored value would show up.
  ThemeInput in;
  in.id = id;
  in.name = "Full";
  in.font_family = "Serif";
  in.font_size_percent = 120;
  in.font_weight = "400";
  in.text_color = "#111111";
  in.text_shadow = "0 0 2px black";
  in.bg_color = "#222222";
  in.bg_media_id = std::optional<std::string>("media-1");
  in.bg_media_type = std::optional<std::string>("video");
  in.bg_fill = "tile";
  in.h_align = "left";
  in.v_align = "top";
  in.padding_percent = 2.5;
  in.ref_position = "top-left";
  in.ref_font_size_percent = 80;
  in.transition_type = "zoom";
  in.transition_ms = 900;
  return in;
}

TEST_F(Themes, NameOnlyGetsEveryDefaultAndJsonKeepsKeyOrder) {
  ThemeInput in;
  in.name = "Plain";
  std::string id = save(in);
  // 36 is the text length of a generated UUID.
  EXPECT_EQ(id.size(), 36u);
  Json j = theme_to_json(stored(id));
  // The generated id varies between runs, so it is replaced before the text comparison.
  j["id"] = "X";
  // paddingPercent prints as 8.0 because the field is a real. Unset optional fields print as null.
  EXPECT_EQ(dump_json(j),
            R"({"id":"X","name":"Plain","fontFamily":"Inter","fontSizePercent":100,"fontWeight":"700",)"
            R"("textColor":"#FFFFFF","textShadow":null,"bgColor":"#000000","bgMediaId":null,"bgMediaType":null,)"
            R"("bgFill":"cover","hAlign":"center","vAlign":"center","paddingPercent":8.0,)"
            R"("refPosition":"bottom-right","refFontSizePercent":100,"transitionType":"fade",)"
            R"("transitionMs":300,"isBuiltin":false})");
  EXPECT_EQ(created_at(id), "2026-03-01T09:30:05.120Z");
}

TEST_F(Themes, GivenIdentifierThatIsNotStoredIsUsed) {
  ThemeInput in;
  in.id = "mine";
  in.name = "Mine";
  EXPECT_EQ(save(in), "mine");
  EXPECT_EQ(stored("mine").name, "Mine");
}

TEST_F(Themes, PartialSaveKeepsStoredValues) {
  save(full_input("t"));
  const Theme full = stored("t");
  struct Case {
    std::string what;
    void (*change_input)(ThemeInput&);
    void (*change_want)(Theme&);
  };
  // Each case saves only id, name and its own change over the full theme. The expected theme is
  // the full one with the same change, compared through the JSON text.
  const std::vector<Case> cases = {
      {"name and size only", [](ThemeInput& in) { in.font_size_percent = 150; },
       [](Theme& t) { t.font_size_percent = 150; }},
      {"shadow null clears it", [](ThemeInput& in) { in.text_shadow = std::optional<std::string>(); },
       [](Theme& t) { t.text_shadow.reset(); }},
      {"media id null clears only the id",
       [](ThemeInput& in) { in.bg_media_id = std::optional<std::string>(); },
       [](Theme& t) { t.bg_media_id.reset(); }},
      {"both media fields null", [](ThemeInput& in) {
         in.bg_media_id = std::optional<std::string>();
         in.bg_media_type = std::optional<std::string>();
       },
       [](Theme& t) {
         t.bg_media_id.reset();
         t.bg_media_type.reset();
       }},
      {"media type set alone", [](ThemeInput& in) { in.bg_media_type = std::optional<std::string>("image"); },
       [](Theme& t) { t.bg_media_type = "image"; }},
      {"padding and shadow replaced", [](ThemeInput& in) {
         in.padding_percent = 0.0;
         // An empty string is a given value and is stored as text, unlike an empty optional, which
         // clears the field.
         in.text_shadow = "";
       },
       [](Theme& t) {
         t.padding_percent = 0.0;
         t.text_shadow = "";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Saving the full input again before each case stops one case's change from leaking into the
    // next.
    save(full_input("t"));
    ThemeInput in;
    in.id = "t";
    in.name = "Renamed";
    c.change_input(in);
    save(in);
    Theme want = full;
    want.name = "Renamed";
    c.change_want(want);
    EXPECT_EQ(dump_json(theme_to_json(stored("t"))), dump_json(theme_to_json(want)));
  }
}

TEST_F(Themes, SaveKeepsBuiltinFlagAndStampsEverySave) {
  // Installing first makes the warm theme a stored built-in whose flag and bg_color must survive a
  // save.
  ASSERT_TRUE(install_builtin_themes(db()));
  ThemeInput in;
  in.id = std::string(kThemeBuiltinWarm);
  in.name = "Warm";
  in.text_color = "#000000";
  save(in, "2027-01-01T00:00:00.000Z");
  Theme t = stored(in.id.value());
  EXPECT_TRUE(t.is_builtin);
  EXPECT_EQ(t.text_color, "#000000");
  // The input left bg_color unset, so the installed value is kept.
  EXPECT_EQ(t.bg_color, "#0B1B3A");
  // Saving again overwrites created_at with the new time.
  EXPECT_EQ(created_at(*in.id), "2027-01-01T00:00:00.000Z");
}

TEST_F(Themes, BuiltinThemesInstallOnceAndKeepOperatorEdits) {
  ASSERT_TRUE(install_builtin_themes(db()));
  auto all = list_themes(db());
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  struct Want {
    std::string id, name, text, bg;
  };
  const std::vector<Want> wants = {{"theme_builtin_default", "Emerald Arcs", "#FFFFFF", "#000000"},
                                   {"theme_builtin_classic", "Azure Dome", "#FFFFFF", "#000000"},
                                   {"theme_builtin_warm", "Particle Glow", "#F5D67B", "#0B1B3A"}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.id);
    Theme want = stored(w.id);
    EXPECT_EQ(want.name, w.name);
    EXPECT_EQ(want.font_family, "Inter, system-ui, sans-serif");
    EXPECT_EQ(want.text_color, w.text);
    EXPECT_EQ(want.bg_color, w.bg);
    EXPECT_EQ(want.bg_media_id, std::nullopt);
    EXPECT_EQ(want.text_shadow, std::nullopt);
    EXPECT_EQ(want.transition_ms, 300);
    EXPECT_TRUE(want.is_builtin);
  }

  // A direct edit of an installed built-in must survive the second install, which skips ids
  // already present.
  ASSERT_TRUE(execute(db(), "UPDATE themes SET name = 'Ours', bg_media_id = 'm' WHERE id = 'theme_builtin_classic'"));
  ASSERT_TRUE(install_builtin_themes(db()));
  EXPECT_EQ(stored("theme_builtin_classic").name, "Ours");
  EXPECT_EQ(stored("theme_builtin_classic").bg_media_id, "m");

  // With the table emptied, every built-in is recreated with its original name and its flag set.
  ASSERT_TRUE(execute(db(), "DELETE FROM themes"));
  ASSERT_TRUE(install_builtin_themes(db()));
  EXPECT_EQ(stored("theme_builtin_classic").name, "Azure Dome");
  EXPECT_TRUE(stored("theme_builtin_classic").is_builtin);
  EXPECT_EQ(list_themes(db())->size(), 3u);
}

TEST_F(Themes, MissingThemeAndEmptyList) {
  auto none = get_theme(db(), "nope");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  auto all = list_themes(db());
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->empty());
}

TEST_F(Themes, StoredValuesOfOtherKindsFailTheRead) {
  const std::string insert =
      "INSERT INTO themes (id, name, font_family, font_size_percent, font_weight, text_color, bg_color,"
      " bg_fill, h_align, v_align, padding_percent, ref_position, ref_font_size_percent, transition_type,"
      " transition_ms, is_builtin) VALUES ('x', 'X', 'f', ?1, 'w', 'c', 'b', 'cover', 'l', 't', ?2, 'r', 100,"
      " 'fade', 300, ?3)";
  struct Case {
    SqlValue size, padding, builtin;
    std::string error;  // empty: reads
  };
  // Integer 5 is read back as padding 5.0, and any nonzero integer such as 7 reads as a set flag.
  // Text or a real in an integer column, text in the real column, and a real in the flag column
  // each fail with a message naming the column.
  const std::vector<Case> cases = {
      {100, std::int64_t{5}, 7, ""},
      {100, 8.5, 0, ""},
      {"big", 8.0, 0, "Invalid column type Text at index: 3, name: font_size_percent"},
      {150.5, 8.0, 0, "Invalid column type Real at index: 3, name: font_size_percent"},
      {100, "wide", 0, "Invalid column type Text at index: 13, name: padding_percent"},
      {100, 8.0, 1.5, "Invalid column type Real at index: 18, name: is_builtin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ASSERT_TRUE(execute(db(), "DELETE FROM themes"));
    // Each case starts from an empty table so only row x is read.
    ASSERT_TRUE(execute(db(), insert, {c.size, c.padding, c.builtin}));
    auto one = get_theme(db(), "x");
    auto all = list_themes(db());
    if (c.error.empty()) {
      ASSERT_TRUE(one && *one);
      EXPECT_EQ((*one)->is_builtin, c.builtin.i != 0);
      EXPECT_EQ((*one)->padding_percent, c.padding.type == SqlValue::Type::Integer ? 5.0 : c.padding.r);
      ASSERT_TRUE(all);
    } else {
      ASSERT_FALSE(one);
      EXPECT_EQ(one.error().message, c.error);
      // list_themes fails with the same message as get_theme because both read through
      // theme_from_row.
      ASSERT_FALSE(all);
      EXPECT_EQ(all.error().message, c.error);
    }
  }
}

TEST_F(Themes, DeleteClearsOnlyItsDefaultsAndAFailedDeleteKeepsThem) {
  for (const char* id : {"a", "b"}) {
    ThemeInput in;
    in.id = id;
    in.name = id;
    save(in);
  }
  ASSERT_TRUE(set_setting_opt_string(db(), "defaultTheme.song", "a"));
  ASSERT_TRUE(set_setting_opt_string(db(), "defaultTheme.scripture", "b"));
  ASSERT_TRUE(set_setting_opt_string(db(), "defaultTheme.sermon", "a"));
  // Prints the value of each key in kDefaultThemeKeys order, with a cleared setting shown as null.
  auto defaults = [&] {
    std::string out;
    for (std::string_view key : kDefaultThemeKeys)
      out += get_setting_opt_string(db(), key, "<unread>").value_or("null") + " ";
    return out;
  };

  // The trigger aborts every delete, so the settings cleared earlier in the same transaction must
  // be rolled back.
  ASSERT_TRUE(execute(db(), "CREATE TRIGGER keep BEFORE DELETE ON themes BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  auto r = delete_theme(db(), "a");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "kept");
  // Autocommit being on again shows the failed transaction was not left open.
  EXPECT_TRUE(sqlite3_get_autocommit(db()));
  EXPECT_EQ(defaults(), "a b a ");
  EXPECT_EQ(stored("a").name, "a");

  ASSERT_TRUE(execute(db(), "DROP TRIGGER keep"));
  ASSERT_TRUE(delete_theme(db(), "a"));
  // Only the keys that pointed at a are cleared, and b keeps its value.
  EXPECT_EQ(defaults(), "null b null ");
  EXPECT_EQ(get_theme(db(), "a").value(), std::nullopt);
  // Deleting an unknown id succeeds and leaves every setting unchanged.
  ASSERT_TRUE(delete_theme(db(), "missing"));
  EXPECT_EQ(defaults(), "null b null ");
}

TEST_F(Themes, StoreFailuresAreReturned) {
  // With the table gone, each call returns SQLite's message unchanged instead of crashing or
  // reporting success.
  ASSERT_TRUE(execute(db(), "DROP TABLE themes"));
  ThemeInput in;
  in.name = "n";
  EXPECT_EQ(save_theme(db(), in).error().message, "no such table: themes");
  EXPECT_EQ(install_builtin_themes(db()).error().message, "no such table: themes");
  EXPECT_EQ(list_themes(db()).error().message, "no such table: themes");
}

}  // namespace
}  // namespace cr::db
