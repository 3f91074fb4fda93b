/*
 * Exercises build_item_slides, which turns a schedule item view into a deck of slides for each
 * item type: songs ordered by their arrangement, sermon slides with notes, scripture in per-verse,
 * per-range and auto modes, media backgrounds, and announcement and blank items. It also checks
 * how each slide's theme is chosen and how to_render_theme converts a stored theme. The fixture
 * helper deck_of stores a schedule row, builds its deck and turns a failed build into an empty
 * deck, so tests that expect an error call build_item_slides directly. Decks are compared through
 * the ids and labels projections.
 */
#include <gtest/gtest.h>

#include "cr/common/unicode.hpp"
#include "cr/db/controller/deck.hpp"
#include "cr/db/controller/scripture_text.hpp"
#include "cr/db/repos/themes.hpp"
#include "cr/db/settings.hpp"
#include "testing/controller_fixture.hpp"

namespace cr::db {
namespace {

// Adds deck-building helpers on top of the ControllerTest store helpers; every deck_of call stores
// its row under schedule "s".
class ItemSlidesTest : public testing::ControllerTest {
 protected:
  // A schedule row showing the presentation, and its deck.
  std::vector<Slide> deck_of(const std::string& item_id, const std::string& presentation_id, const std::string& type,
                             const std::string& title = "Title") {
    add_item("s", item_id, presentation_id, 0);
    ScheduleItemView v;
    v.id = item_id;
    v.type = type;
    v.title = title;
    v.presentation_id = presentation_id;
    auto deck = build_item_slides(db(), v);
    // EXPECT rather than ASSERT because GoogleTest's ASSERT macros only work in functions
    // returning void; a failed build is reported here and then comes back as an empty deck.
    EXPECT_TRUE(deck) << deck.error().message;
    return deck ? *deck : std::vector<Slide>{};
  }
  void theme(const std::string& id) {
    ThemeInput in;
    in.id = id;
    in.name = "Theme " + id;
    // An ASSERT failure inside this void helper ends only the helper, not the calling test.
    ASSERT_TRUE(save_theme(db(), in));
  }
  static std::vector<std::string> ids(const std::vector<Slide>& deck) {
    std::vector<std::string> out;
    for (const Slide& s : deck) out.push_back(s.id);
    return out;
  }
  static std::vector<std::string> labels(const std::vector<Slide>& deck) {
    std::vector<std::string> out;
    // Unlabelled slides show as "-", so a missing label still takes a place in the compared list.
    for (const Slide& s : deck) out.push_back(s.label.value_or("-"));
    return out;
  }
};

TEST_F(ItemSlidesTest, SongFollowsItsArrangement) {
  add_song("song", "Amazing Grace", "John Newton", " Public Domain ", "22025");
  add_section("song", "A", "Verse 1", 0, {"Amazing grace\nhow sweet", "That saved\n"});
  add_section("song", "B", "Chorus", 1, {"My chains"});
  add_section("song", "C", "Empty", 2, {});
  // The unknown section id "missing" yields no slide and takes no position number, so the second B
  // is position 2, not 3.
  set_arrangement("song", R"(["B","A","missing","B"])");
  add_presentation("p", "song", "Amazing Grace", R"({"songId":"song"})");
  auto deck = deck_of("it", "p", "song");
  // Song slide ids are item, position, then section id followed by "s" and the slide's index
  // within that section; the title slide is item-title and takes its label from the view title.
  EXPECT_EQ(ids(deck), (std::vector<std::string>{"it-title", "it-0-Bs0", "it-1-As0", "it-1-As1", "it-2-Bs0"}));
  EXPECT_EQ(labels(deck), (std::vector<std::string>{"Title", "Chorus", "Verse 1", "Verse 1", "Chorus"}));
  const Slide& title = deck[0];
  EXPECT_EQ(title.lines, std::vector<std::string>{"Amazing Grace"});
  EXPECT_EQ(title.subtitle, "By: John Newton");
  EXPECT_EQ(title.bottom_left_text, "\u00A9 Public Domain");
  EXPECT_EQ(title.bottom_right_text, "CCLI #22025");
  EXPECT_EQ(deck[2].lines, (std::vector<std::string>{"Amazing grace", "how sweet"}));
  // Splitting on newlines keeps the trailing empty piece, so a text ending in a newline gives a
  // blank last line.
  EXPECT_EQ(deck[3].lines, (std::vector<std::string>{"That saved", ""}));
  for (const Slide& s : deck) {
    ASSERT_TRUE(s.theme);
    EXPECT_EQ(s.theme->id, "theme_builtin_default");
    EXPECT_FALSE(s.notes);
    EXPECT_FALSE(s.bg_has_audio);
  }
}

// An arrangement that is absent or unparseable falls back to section order, while an empty list
// leaves only the title slide.
TEST_F(ItemSlidesTest, SongWithoutUsableArrangement) {
  struct Case {
    const char* name;
    std::optional<std::optional<std::string>> arrangement;  // none: no row
    std::vector<std::string> want_ids;
  };
  const std::vector<Case> cases = {
      {"no row", std::nullopt, {"title", "0-As0", "1-Bs0"}},
      {"empty list", std::optional<std::string>("[]"), {"title"}},
      {"not a list", std::optional<std::string>("{oops"), {"title", "0-As0", "1-Bs0"}},
  };
  // n gives each case its own song, section, presentation and item ids, since all cases share one
  // database.
  int n = 0;
  for (const Case& k : cases) {
    const std::string song = "song" + std::to_string(n), item = "it" + std::to_string(n++);
    add_song(song, "Song", "  ", "", std::nullopt);
    add_section(song, song + "A", "V", 0, {"a"});
    add_section(song, song + "B", "C", 1, {"b"});
    if (k.arrangement) set_arrangement(song, *k.arrangement);
    add_presentation("p" + song, "song", "Song", R"({"songId":")" + song + R"("})");
    auto deck = deck_of(item, "p" + song, "song");
    std::vector<std::string> want;
    // Wanted ids are written short; the song name is put after the first dash and the item in
    // front, e.g. "0-As0" for item it0 and song song0 becomes "it0-0-song0As0", and "title"
    // becomes "it0-title".
    for (const std::string& w : k.want_ids) {
      auto dash = w.find('-');
      want.push_back(item + "-" + (dash == std::string::npos ? w : w.substr(0, dash + 1) + song + w.substr(dash + 1)));
    }
    EXPECT_EQ(ids(deck), want) << k.name;
    ASSERT_FALSE(deck.empty());
    EXPECT_FALSE(deck[0].subtitle) << "blank author";
    EXPECT_FALSE(deck[0].bottom_left_text);
    EXPECT_FALSE(deck[0].bottom_right_text);
  }
}

TEST_F(ItemSlidesTest, MissingContentGivesAnEmptyDeck) {
  add_presentation("nosong", "song", "Gone", R"({"songId":"deleted"})");
  // songId must be a string under exactly that key; a differently cased key or a number counts as
  // no song.
  add_presentation("nokey", "song", "No key", R"({"songid":"x"})");
  add_presentation("numkey", "song", "Number", R"({"songId":7})");
  add_presentation("sermon", "sermon", "Talk", R"({"slides":[{"lines":["x"]}]})");
  add_presentation("noasset", "media", "Gone", R"({"mediaId":"deleted"})");
  add_presentation("nochapter", "scripture", "Psalm", R"({"translationId":"WEB","bookId":"PSA"})");
  struct Case {
    const char* item;
    const char* presentation;
    const char* type;
  };
  // Case d pairs a sermon presentation with a song item, so the payload is read as a song and has
  // no songId; case f names a presentation that was never added. All of these still build without
  // error.
  for (const Case& k : {Case{"a", "nosong", "song"}, Case{"b", "nokey", "song"}, Case{"c", "numkey", "song"},
                        Case{"d", "sermon", "song"}, Case{"e", "noasset", "media"}, Case{"f", "missing", "sermon"},
                        Case{"g", "nochapter", "scripture"}})
    EXPECT_TRUE(deck_of(k.item, k.presentation, k.type).empty()) << k.item;
}

TEST_F(ItemSlidesTest, ArrangementWithNullSequenceIsAnError) {
  add_song("song", "Song");
  add_section("song", "A", "V", 0, {"a"});
  sql("CREATE TABLE arr_copy AS SELECT * FROM song_arrangements");
  // The table is recreated with plain column types so that set_arrangement can store a NULL
  // sequence.
  sql("DROP TABLE song_arrangements");
  sql("CREATE TABLE song_arrangements (id TEXT, song_id TEXT, name TEXT, sequence TEXT, is_default INTEGER)");
  set_arrangement("song", std::nullopt);
  add_presentation("p", "song", "Song", R"({"songId":"song"})");
  add_item("s", "it", "p", 0);
  ScheduleItemView v;
  v.id = "it";
  v.type = "song";
  // Unlike unparseable sequence text, which falls back to section order, a NULL sequence makes the
  // whole build fail.
  EXPECT_FALSE(build_item_slides(db(), v));
}

TEST_F(ItemSlidesTest, SermonSlidesCarryTrimmedNotes) {
  // Non-string entries in lines are dropped, notes are trimmed of spaces, tabs and the no-break
  // space, and a slide whose lines is a string or which is not an object still counts as a slide.
  add_presentation("ser", "sermon", "Talk",
                   R"({"slides":[{"lines":["One",2,"Two"],"notes":"  breathe \u00a0"},{"notes":" \t "},{"lines":"x"},7]})");
  auto deck = deck_of("it", "ser", "sermon");
  ASSERT_EQ(deck.size(), 4u);
  // Sermon ids are item, presentation and 0-based index; labels count from 1.
  EXPECT_EQ(ids(deck), (std::vector<std::string>{"it-ser-0", "it-ser-1", "it-ser-2", "it-ser-3"}));
  EXPECT_EQ(labels(deck), (std::vector<std::string>{"Slide 1", "Slide 2", "Slide 3", "Slide 4"}));
  EXPECT_EQ(deck[0].lines, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(deck[0].notes, "breathe");
  EXPECT_FALSE(deck[1].notes);
  EXPECT_TRUE(deck[2].lines.empty());
}

// Theme order for song, sermon and scripture items: the song's or presentation's own theme, then
// the defaultTheme.<type> setting, then the built-in default, with any id naming no stored theme
// falling through to the next step.
TEST_F(ItemSlidesTest, ThemeChoice) {
  for (const char* id : {"t-song", "t-pres", "t-type"}) theme(id);
  struct Case {
    const char* name;
    bool builtin_stored;
    std::optional<std::string> own;  // the song's or presentation's theme
    std::optional<std::string> type_setting;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"own theme", true, "t-pres", "t-type", "t-pres"},
      {"own theme missing", true, "gone", "t-type", "t-type"},
      {"type setting missing", true, std::nullopt, "gone", "theme_builtin_default"},
      {"built-in stored", true, std::nullopt, std::nullopt, "theme_builtin_default"},
      {"nothing stored", false, std::nullopt, std::nullopt, "theme_builtin_default"},
  };
  int n = 0;
  for (const Case& k : cases) {
    // The built-in row is removed each round and put back only when the case stores it, so
    // "nothing stored" runs without it.
    sql("DELETE FROM themes WHERE id = 'theme_builtin_default'");
    if (k.builtin_stored) {
      ASSERT_TRUE(install_builtin_themes(db()));
    }
    for (const char* type : {"song", "sermon", "scripture"})
      ASSERT_TRUE(set_setting_opt_string(db(), std::string("defaultTheme.") + type, k.type_setting));
    const std::string tag = std::to_string(n++);
    // For songs the theme hangs on the song; for sermon, scripture and announcement it hangs on
    // the presentation.
    add_song("song" + tag, "S", std::nullopt, std::nullopt, std::nullopt, k.own);
    add_presentation("ps" + tag, "song", "S", R"({"songId":"song)" + tag + R"("})");
    add_presentation("pr" + tag, "sermon", "T", R"({"slides":[{}]})", k.own);
    add_verses("T" + tag, "JHN", 1, {"In the beginning"});
    add_presentation("pc" + tag, "scripture", "J",
                     R"({"translationId":"T)" + tag + R"(","bookId":"JHN","chapter":1})", k.own);
    add_presentation("pa" + tag, "announcement", "A", "{}", k.own);
    for (const auto& [pid, type] : std::vector<std::pair<std::string, std::string>>{
             {"ps" + tag, "song"}, {"pr" + tag, "sermon"}, {"pc" + tag, "scripture"}}) {
      auto deck = deck_of("i" + pid, pid, type);
      ASSERT_FALSE(deck.empty()) << k.name << " " << type;
      EXPECT_EQ(deck[0].theme->id, k.want) << k.name << " " << type;
    }
    // Other types always take the built-in default.
    auto other = deck_of("i-pa" + tag, "pa" + tag, "announcement");
    EXPECT_EQ(other[0].theme->id, "theme_builtin_default") << k.name;
    // Without the stored built-in row the theme still has the built-in id but carries the name
    // "Default".
    EXPECT_EQ(other[0].theme->name, k.builtin_stored ? "Emerald Arcs" : "Default") << k.name;
  }
}

TEST_F(ItemSlidesTest, ThemeReadFailureEndsTheBuild) {
  add_presentation("ser", "sermon", "Talk", R"({"slides":[{}]})");
  add_item("s", "it", "ser", 0);
  // A theme lookup that fails on the database ends the build with an error instead of falling back
  // to the built-in theme.
  sql("DROP TABLE themes");
  ScheduleItemView v;
  v.id = "it";
  v.type = "sermon";
  EXPECT_FALSE(build_item_slides(db(), v));
}

TEST_F(ItemSlidesTest, RenderThemeOfAThemeWithBackground) {
  // With no theme, to_render_theme gives the fixed "_default" render theme.
  EXPECT_EQ(to_render_theme(std::nullopt),
            (RenderTheme{"_default", "Default", "Inter, system-ui, sans-serif", 100, "700", "#FFFFFF",
                         "0 2px 12px rgba(0,0,0,0.9)", "#000000", std::nullopt, std::nullopt, std::nullopt, "cover",
                         "center", "center", 8.0, "bottom-right", 100, "fade", 300}));
  Theme t = *load_default_theme(db());
  t.bg_media_id = "m1";
  t.bg_media_type = "video";
  RenderTheme r = to_render_theme(t);
  // Both URLs are built from the media id, one under the media path and one under its thumbnails
  // path.
  EXPECT_EQ(r.bg_media_url, "http://127.0.0.1:4319/media/m1");
  EXPECT_EQ(r.bg_thumbnail_url, "http://127.0.0.1:4319/media/thumbnails/m1");
  EXPECT_EQ(r.bg_media_type, "video");
  t.bg_media_id.reset();
  r = to_render_theme(t);
  EXPECT_FALSE(r.bg_media_url);
  // Clearing the media id drops the URL and the media type, even though bg_media_type is still set
  // on the theme.
  EXPECT_FALSE(r.bg_media_type) << "the type travels only with a background";
}

// verseStart 2 with no verseEnd runs to the chapter's last verse, 7. per-verse gives one slide per
// verse; per-range groups three verses and ids name only the first verse; auto packs verses up to
// the chunk budget, ids name first and last, and verse 6 is split over two slides labelled alike.
TEST_F(ItemSlidesTest, ScriptureInEachMode) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 7; ++i) texts.push_back("Verse " + std::to_string(i) + " text.");
  // Verse 6 is 301 scalar values, more than one slide holds, so auto mode splits it.
  texts[5] = std::string(150, 'w') + " " + std::string(150, 'v');  // verse 6: longer than a slide
  add_verses("WEB", "JHN", 3, texts);
  struct Case {
    const char* mode;
    std::vector<std::string> want_ids;
    std::vector<std::string> want_labels;
  };
  // "PER-RANGE" is not matched because modes are compared case-sensitively, and it builds the same
  // deck as auto.
  const std::vector<Case> cases = {
      {"per-verse",
       {"it-0-WEB-JHN-3-2", "it-1-WEB-JHN-3-3", "it-2-WEB-JHN-3-4", "it-3-WEB-JHN-3-5", "it-4-WEB-JHN-3-6",
        "it-5-WEB-JHN-3-7"},
       {"Jn 3:2", "Jn 3:3", "Jn 3:4", "Jn 3:5", "Jn 3:6", "Jn 3:7"}},
      {"per-range", {"it-0-WEB-JHN-3-2", "it-1-WEB-JHN-3-5"}, {"Jn 3:2-4", "Jn 3:5-7"}},
      {"auto",
       {"it-0-WEB-JHN-3-2-5", "it-1-WEB-JHN-3-6-6", "it-2-WEB-JHN-3-6-6", "it-3-WEB-JHN-3-7-7"},
       {"Jn 3:2-5", "Jn 3:6", "Jn 3:6", "Jn 3:7"}},
      {"PER-RANGE",
       {"it-0-WEB-JHN-3-2-5", "it-1-WEB-JHN-3-6-6", "it-2-WEB-JHN-3-6-6", "it-3-WEB-JHN-3-7-7"},
       {"Jn 3:2-5", "Jn 3:6", "Jn 3:6", "Jn 3:7"}},
  };
  int n = 0;
  for (const Case& k : cases) {
    // Clearing the rows lets every case reuse item id "it".
    sql("DELETE FROM schedule_items");
    const std::string pid = "p" + std::to_string(n++);
    add_presentation(pid, "scripture", "John 3",
                     std::string(R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":2,"mode":")") +
                         k.mode + R"("})");
    auto deck = deck_of("it", pid, "scripture");
    EXPECT_EQ(ids(deck), k.want_ids) << k.mode;
    EXPECT_EQ(labels(deck), k.want_labels) << k.mode;
    for (const Slide& s : deck) {
      // Labels use the short book name; dropping their first three characters and prefixing the
      // full name gives the reference, e.g. "Jn 3:5-7" gives "John 3:5-7".
      EXPECT_EQ(s.reference, "John " + s.label->substr(3)) << k.mode;
      const bool split = std::string(k.mode).rfind("per-", 0) != 0;  // only "auto" splits long verses
      for (const std::string& line : s.lines) {
        if (split) {
          // Lines are checked against kChunkBudget only in the modes that split verses.
          EXPECT_LE(count_scalar_values(line), kChunkBudget) << k.mode;
        }
      }
    }
  }
}

// verseEnd 3 stops the deck before the fourth verse.
TEST_F(ItemSlidesTest, ScriptureWithLocalizedBookNames) {
  add_verses("OASD", "PSA", 23, {"one", "two", "three", "four"});
  add_presentation("p", "scripture", "Awit 23",
                   R"({"translationId":"OASD","bookId":"PSA","chapter":23,"verseStart":1,"verseEnd":3,"mode":"per-verse"})");
  auto deck = deck_of("it", "p", "scripture");
  // Here the label and the reference use the same book name with no shortening, unlike the JHN
  // cases.
  EXPECT_EQ(labels(deck), (std::vector<std::string>{"Awit 23:1", "Awit 23:2", "Awit 23:3"}));
  ASSERT_EQ(deck.size(), 3u);
  EXPECT_EQ(deck[1].reference, "Awit 23:2");
  // In per-verse mode each line starts with the verse number in superscript and a space.
  EXPECT_EQ(deck[1].lines, std::vector<std::string>{"\u00B2 two"});
}

TEST_F(ItemSlidesTest, MediaSlideTakesFillAndSound) {
  add_media("img", "image", false);
  add_media("vid", "video", true);
  theme("ignored");
  // The media type setting and the stored theme are set to show that media slides ignore them and
  // always use "_default".
  ASSERT_TRUE(set_setting_opt_string(db(), "defaultTheme.media", std::string("ignored")));
  struct Case {
    const char* payload;
    const char* fill;
    const char* type;
    bool audio;
  };
  // Fill defaults to contain for images and cover for videos; only an exact lowercase option is
  // taken, so "Tile" falls back. Sound stays on unless muted is the JSON value true, so 1 does not
  // mute.
  const std::vector<Case> cases = {
      {R"({"mediaId":"img"})", "contain", "image", true},
      {R"({"mediaId":"vid"})", "cover", "video", true},
      {R"({"mediaId":"vid","fill":"tile","muted":true})", "tile", "video", false},
      {R"({"mediaId":"vid","fill":"Tile","muted":1})", "cover", "video", true},
      {R"({"mediaId":"img","fill":"cover","muted":false})", "cover", "image", true},
  };
  int n = 0;
  for (const Case& k : cases) {
    const std::string pid = "m" + std::to_string(n), item = "it" + std::to_string(n++);
    add_presentation(pid, "media", "Clip", k.payload);
    auto deck = deck_of(item, pid, "media");
    ASSERT_EQ(deck.size(), 1u) << k.payload;
    const Slide& s = deck[0];
    // A media slide has id item-presentation, no lines and no label.
    EXPECT_EQ(s.id, item + "-" + pid);
    EXPECT_TRUE(s.lines.empty());
    EXPECT_FALSE(s.label);
    EXPECT_EQ(s.bg_has_audio, k.audio) << k.payload;
    ASSERT_TRUE(s.theme);
    EXPECT_EQ(s.theme->id, "_default");
    EXPECT_EQ(s.theme->bg_fill, k.fill) << k.payload;
    EXPECT_EQ(s.theme->bg_media_type, k.type);
    const std::string media = k.type == std::string("video") ? "vid" : "img";
    EXPECT_EQ(s.theme->bg_media_url, "http://127.0.0.1:4319/media/" + media);
    EXPECT_EQ(s.theme->bg_thumbnail_url, "http://127.0.0.1:4319/media/thumbnails/" + media);
  }
}

TEST_F(ItemSlidesTest, AnnouncementAndBlankItems) {
  add_presentation("a", "announcement", "Notices", R"({"messages":["x"]})");
  // The title passed here, not the payload's messages, becomes the slide's only line.
  auto first = deck_of("it", "a", "announcement", "Coffee after");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].lines, std::vector<std::string>{"Coffee after"});
  EXPECT_EQ(first[0].label, "announcement");
  // The id is a fresh 36-character identifier rather than one built from the item id.
  EXPECT_EQ(first[0].id.size(), 36u);
  ScheduleItemView v;
  v.id = "it";
  v.type = "announcement";
  v.title = "Coffee after";
  auto again = build_item_slides(db(), v);
  ASSERT_TRUE(again);
  EXPECT_NE((*again)[0].id, first[0].id) << "a new identifier on every build";

  ScheduleItemView blank;
  blank.id = "none";
  blank.type = "blank";
  blank.title = "(empty item)";
  auto b = build_item_slides(db(), blank);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->size(), 1u);
  // A blank item gives one slide labelled "blank".
  EXPECT_EQ((*b)[0].label, "blank");
}

}  // namespace
}  // namespace cr::db
