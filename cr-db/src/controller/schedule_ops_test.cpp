/*
 * Exercises the schedule controller operations against a real store through the controller
 * fixture. The tests cover building item views for each presentation type and scripture mode,
 * switching and opening schedules, appending items, keeping the live and preview indexes on their
 * items when rows are removed or moved, syncing song presentations, and rebuilding decks. Several
 * tests snapshot LiveState and count notifications to show that a failing operation changes
 * nothing and publishes nothing. Setup notifications are taken before the step under test, so
 * later counts cover only that step.
 */
#include "cr/db/controller/schedule_ops.hpp"

#include <gtest/gtest.h>

#include "cr/db/controller/live_ops.hpp"
#include "cr/db/repos/presentations.hpp"
#include "cr/db/repos/schedules.hpp"
#include "cr/db/repos/songs.hpp"
#include "testing/controller_fixture.hpp"

namespace cr::db {
namespace {

class ScheduleOpsTest : public testing::ControllerTest {
 protected:
  // Gives the ids of the controller's in-memory rows in order, for checking where a reorder put
  // each item.
  std::vector<std::string> row_ids() const {
    std::vector<std::string> out;
    for (const auto& r : c.state.schedule) out.push_back(r.id);
    return out;
  }
  // Deletes an item and renumbers the rest, as the schedule commands do.
  void remove_item(const std::string& id) {
    // An ASSERT inside a helper returns only from the helper, so the calling test keeps running
    // after a failure here.
    ASSERT_TRUE(delete_schedule_item(db(), id));
    // Renumbers schedule "s" only, so this helper suits just the tests that build that schedule.
    ASSERT_TRUE(renumber_schedule_items(db(), "s"));
  }
};

TEST_F(ScheduleOpsTest, ViewOfEveryType) {
  add_schedule("s");
  add_song("song", "Grace");
  add_section("song", "A", "V1", 0, {"a", "b"});
  add_section("song", "B", "C", 1, {"c", "d", "e", "f"});
  // The two sections store 2 + 4 = 6 slide rows; the arrangement A,B,B would give more, but the
  // view counts stored rows, so the song item gets 1 + 6 = 7.
  set_arrangement("song", R"(["A","B","B"])");
  add_presentation("p-song", "song", "Grace", R"({"songId":"song"})");
  // No song "deleted" exists, so its slide count is 0 and the item counts only the leading 1.
  add_presentation("p-gone", "song", "Gone", R"({"songId":"deleted"})");
  add_media("vid", "video", true);
  // "muted":1 is truthy, and with no fill given the video falls back to "cover".
  add_presentation("p-vid", "media", "Clip", R"({"mediaId":"vid","muted":1})");
  // "missing" has no media row, so it counts as an image; the explicit "tile" wins anyway, and ""
  // makes muted false.
  add_presentation("p-img", "media", "Picture", R"({"mediaId":"missing","fill":"tile","muted":""})");
  // Sermons count the entries of their "slides" array, here 3; the announcement has no such array
  // and counts 0.
  add_presentation("p-ser", "sermon", "Talk", R"({"slides":[{},{},{}]})");
  add_presentation("p-ann", "announcement", "Notices", R"({"messages":["a"]})");
  add_item("s", "i-song", "p-song", 0);
  add_item("s", "i-gone", "p-gone", 1);
  // A label override replaces the presentation title.
  add_item("s", "i-vid", "p-vid", 2, "Opening clip");
  add_item("s", "i-img", "p-img", 3);
  // An empty label still overrides, so this row's title is empty.
  add_item("s", "i-ser", "p-ser", 4, "");
  add_item("s", "i-ann", "p-ann", 5.5);
  add_item("s", "i-none", std::nullopt, 6);
  // A presentation id that matches no row also gives a blank row, but the view keeps the id.
  add_item("s", "i-lost", "deleted", 7);
  sql("UPDATE schedule_items SET notes = 'cue' WHERE id = 'i-ser'");
  auto view = build_schedule_view(db(), "s");
  ASSERT_TRUE(view) << view.error().message;
  struct Want {
    const char* id;
    const char* type;
    const char* title;
    std::int64_t slides;
    std::optional<bool> muted;
    std::optional<std::string> fill;
  };
  const std::vector<Want> want = {
      {"i-song", "song", "Grace", 7, std::nullopt, std::nullopt},  // stored slides, not the arrangement
      {"i-gone", "song", "Gone", 1, std::nullopt, std::nullopt},
      {"i-vid", "media", "Opening clip", 1, true, "cover"},
      {"i-img", "media", "Picture", 1, false, "tile"},
      {"i-ser", "sermon", "", 3, std::nullopt, std::nullopt},
      {"i-ann", "announcement", "Notices", 0, std::nullopt, std::nullopt},
      {"i-none", "blank", "(empty item)", 0, std::nullopt, std::nullopt},
      {"i-lost", "blank", "(empty item)", 0, std::nullopt, std::nullopt},
  };
  // Rows come back in position order, so view index i matches want[i].
  ASSERT_EQ(view->size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const ScheduleItemView& v = (*view)[i];
    EXPECT_EQ(v.id, want[i].id);
    EXPECT_EQ(v.type, want[i].type) << v.id;
    EXPECT_EQ(v.title, want[i].title) << v.id;
    EXPECT_EQ(v.slide_count, want[i].slides) << v.id;
    EXPECT_EQ(v.media_muted, want[i].muted) << v.id;
    EXPECT_EQ(v.media_fill, want[i].fill) << v.id;
  }
  EXPECT_EQ((*view)[5].position, 5.5);
  EXPECT_EQ((*view)[4].notes, "cue");
  EXPECT_FALSE((*view)[6].presentation_id);
  EXPECT_EQ((*view)[7].presentation_id, "deleted");
}

TEST_F(ScheduleOpsTest, ScriptureSlideCounts) {
  // Thirty verses of the same text in PSA 1 give the no-end and chunking cases a chapter to count.
  std::vector<std::string> texts(30, "short verse");
  add_verses("WEB", "PSA", 1, texts);
  add_schedule("s");
  struct Case {
    const char* payload;
    std::int64_t want;
  };
  // With per-range, 1..10 is 10 verses, 10/3 = 3 plus 1 for the remainder = 4; with no end the
  // whole chapter is counted and verseStart is ignored; a missing start counts from 1, so 3
  // verses; an end before the start gives 0. The full int64 span saturates to INT64_MAX, which
  // per-range divides to 3074457345618258602 plus 1. "PER-VERSE" matches no mode, so its two
  // verses are chunked into 1 slide.
  const std::vector<Case> cases = {
      {R"("mode":"per-range","verseStart":1,"verseEnd":10)", 4},
      {R"("mode":"per-verse","verseStart":5)", 30},  // no end: the whole chapter
      {R"("mode":"per-verse","verseStart":1,"verseEnd":200)", 200},  // not capped by the chapter
      {R"("mode":"per-verse","verseEnd":3)", 3},
      {R"("mode":"per-verse","verseStart":9,"verseEnd":3)", 0},
      {R"("mode":"per-range","verseStart":-9223372036854775808,"verseEnd":9223372036854775807)", 3074457345618258603},
      {R"("mode":"per-verse","verseStart":-9223372036854775808,"verseEnd":9223372036854775807)", INT64_MAX},
      {R"("mode":"auto")", 3},  // 30 verses of 14 characters: 14 per chunk
      {R"("verseStart":1,"verseEnd":14)", 1},
      {R"("mode":"PER-VERSE","verseStart":1,"verseEnd":2)", 1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string id = "p" + std::to_string(i);
    // Each case becomes its own presentation and item at position i, so view row i belongs to case
    // i.
    add_presentation(id, "scripture", "Psalm",
                     std::string(R"({"translationId":"WEB","bookId":"PSA","chapter":1,)") + cases[i].payload + "}");
    add_item("s", "i" + std::to_string(i), id, static_cast<double>(i));
  }
  auto view = build_schedule_view(db(), "s");
  ASSERT_TRUE(view) << view.error().message;
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ((*view)[i].slide_count, cases[i].want) << cases[i].payload;
}

TEST_F(ScheduleOpsTest, SwitchScheduleClearsLiveAndPreviewOnly) {
  announcements_schedule({"a", "b"});
  // The old stamp means "other" is not the latest schedule before the switch, so the final check
  // shows that switching touched it.
  add_schedule("other", "2025-01-01T00:00:00.000Z");
  ASSERT_TRUE(switch_schedule(c, "s"));
  ASSERT_TRUE(go_live(c, 1, 0));
  set_output_mode(c, OutputMode::Logo);
  set_logo_url(c, "logo");
  take_notifications();

  // An unknown id succeeds without any change or publish.
  ASSERT_TRUE(switch_schedule(c, "unknown"));
  EXPECT_EQ(take_notifications(), 0u);
  EXPECT_EQ(c.state.schedule_id, "s");

  ASSERT_TRUE(switch_schedule(c, "other"));
  EXPECT_EQ(take_notifications(), 1u);
  EXPECT_EQ(c.state.schedule_id, "other");
  EXPECT_TRUE(c.state.schedule.empty());
  EXPECT_EQ(c.state.active_item_index, -1);
  EXPECT_EQ(c.state.current_slide_index, -1);
  EXPECT_EQ(c.state.preview_item_index, -1);
  EXPECT_TRUE(c.state.active_slides.empty());
  EXPECT_TRUE(c.state.preview_slides.empty());
  // Switching resets only the indexes and decks; the output mode and logo URL carry over.
  EXPECT_EQ(c.state.output_mode, OutputMode::Logo);
  EXPECT_EQ(c.state.logo_url, "logo");
  auto latest = get_latest_or_create_schedule(db());
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->id, "other") << "switching stamps the schedule as used";
}

TEST_F(ScheduleOpsTest, FailedViewLeavesTheScheduleAsItWas) {
  announcements_schedule({"a"});
  add_schedule("other");
  ASSERT_TRUE(switch_schedule(c, "s"));
  take_notifications();
  LiveState before = c.state;
  // With the table gone, any view build fails. The item added to "other" gives read_presentations
  // an id, because with no ids it would skip the query and succeed.
  sql("DROP TABLE presentations");
  add_item("other", "x", "p", 0);
  EXPECT_FALSE(switch_schedule(c, "other"));
  EXPECT_FALSE(open_latest_schedule(c));
  EXPECT_FALSE(reload_schedule_view(c));
  EXPECT_FALSE(add_to_schedule(c, "p"));
  EXPECT_FALSE(item_removed(c));
  EXPECT_FALSE(items_reordered(c));
  // Each failure returns before LiveState is assigned or published, even where the store was
  // already written.
  EXPECT_EQ(c.state, before);
  EXPECT_EQ(take_notifications(), 0u);
}

TEST_F(ScheduleOpsTest, OpenLatestKeepsIndexesBelowTheNewCount) {
  struct Case {
    std::vector<std::string> rows;
    std::int64_t live, preview;
    std::int64_t want_live, want_preview;
  };
  // Indexes at or past the new row count are cleared; those below it are kept.
  // open_latest_schedule rebuilds no decks, so kept indexes keep their old two-slide decks.
  const std::vector<Case> cases = {
      {{}, 0, 0, -1, -1},           // an empty schedule: nothing live
      {{"a", "b"}, 0, 0, 0, 0},     // start-up: indexes stay 0 with empty decks
      {{"a", "b"}, 2, 1, -1, 1},
      {{"a"}, -1, 5, -1, -1},
  };
  int n = 0;
  for (const Case& k : cases) {
    // Emptying the store each round makes the schedule added next the latest one.
    sql("DELETE FROM schedules");
    sql("DELETE FROM schedule_items");
    const std::string s = "s" + std::to_string(n++);
    add_schedule(s);
    for (std::size_t i = 0; i < k.rows.size(); ++i) add_item(s, s + k.rows[i], std::nullopt, static_cast<double>(i));
    c.state.active_item_index = k.live;
    c.state.current_slide_index = k.live;
    c.state.preview_item_index = k.preview;
    // Two placeholder slides let the checks tell a kept deck from a cleared one.
    c.state.active_slides.assign(k.live == -1 ? 0 : 2, Slide{});
    c.state.preview_slides.assign(k.preview == -1 ? 0 : 2, Slide{});
    ASSERT_TRUE(open_latest_schedule(c));
    EXPECT_EQ(take_notifications(), 1u);
    EXPECT_EQ(c.state.schedule_id, s);
    EXPECT_EQ(c.state.active_item_index, k.want_live);
    EXPECT_EQ(c.state.preview_item_index, k.want_preview);
    EXPECT_EQ(c.state.active_slides.size(), k.want_live == -1 ? 0u : 2u);
    EXPECT_EQ(c.state.preview_slides.size(), k.want_preview == -1 ? 0u : 2u);
    // When an index is kept, current_slide_index was set to the same value, so it is checked only
    // after a clear.
    if (k.want_live == -1) {
      EXPECT_EQ(c.state.current_slide_index, -1);
    }
  }
}

TEST_F(ScheduleOpsTest, OpenLatestCreatesAScheduleWhenThereIsNone) {
  ASSERT_TRUE(open_latest_schedule(c));
  ASSERT_TRUE(c.state.schedule_id);
  auto s = get_schedule(db(), *c.state.schedule_id);
  ASSERT_TRUE(s && *s);
  // With no schedule stored, one is created, and it carries this default name.
  EXPECT_EQ((*s)->name, "Untitled Service");
  EXPECT_EQ(c.state.active_item_index, -1);
  EXPECT_EQ(take_notifications(), 1u);
}

TEST_F(ScheduleOpsTest, AddToScheduleAppendsAndLeavesTheDecks) {
  add_presentation("p1", "announcement", "One", "{}");
  add_presentation("p2", "announcement", "Two", "{}");
  ASSERT_TRUE(add_to_schedule(c, "p1"));  // no current schedule: the latest, created
  ASSERT_TRUE(c.state.schedule_id);
  // Moving the first row to position 4 makes the next append land at 4 + 1 = 5, which shows the
  // position follows the current maximum rather than the row count.
  sql("UPDATE schedule_items SET position = 4");
  ASSERT_TRUE(add_to_schedule(c, "p2"));
  // An unknown presentation id is still appended, at 6, and shows as a blank row.
  ASSERT_TRUE(add_to_schedule(c, "not-stored"));  // the presentation is not looked up
  EXPECT_EQ(take_notifications(), 3u);
  ASSERT_EQ(c.state.schedule.size(), 3u);
  EXPECT_EQ(c.state.schedule[0].title, "One");
  EXPECT_EQ(c.state.schedule[1].position, 5.0);
  EXPECT_EQ(c.state.schedule[2].position, 6.0);
  EXPECT_EQ(c.state.schedule[2].type, "blank");
  // Appending changes neither the indexes nor the decks, so the start-up index 0 stays with an
  // empty deck.
  EXPECT_EQ(c.state.active_item_index, 0);
  EXPECT_TRUE(c.state.active_slides.empty());
}

TEST_F(ScheduleOpsTest, AddToScheduleFailsWhenTheLastPositionCannotBeRead) {
  add_schedule("s");
  ASSERT_TRUE(switch_schedule(c, "s"));
  add_item("s", "a", std::nullopt, 0);
  // A text position makes the real-column read fail, so the add stops before its INSERT: the store
  // keeps one row and the state stays unchanged.
  sql("UPDATE schedule_items SET position = 'end'");
  take_notifications();
  const LiveState before = c.state;
  auto added = add_to_schedule(c, "p");
  ASSERT_FALSE(added);
  EXPECT_EQ(added.error().message, "Invalid column type Text at index: 0, name: position");
  auto st = query(db(), "SELECT count(*) FROM schedule_items");
  ASSERT_TRUE(st);
  auto rows = first_row<std::int64_t>(*st, [](const Row& r) { return r.i64(0); });
  ASSERT_TRUE(rows && *rows);
  EXPECT_EQ(**rows, 1);
  EXPECT_EQ(c.state, before);
  EXPECT_EQ(take_notifications(), 0u);
}

TEST_F(ScheduleOpsTest, RemovingRowsKeepsLiveAndPreviewOnTheirItems) {
  struct Case {
    const char* name;
    const char* removed;
    std::int64_t want_live;      // -1: cleared
    std::int64_t want_preview;
  };
  // Live "c" (index 2), preview "d" (index 3).
  const std::vector<Case> cases = {
      {"before both", "a", 1, 2},
      {"between", "c", -1, 2},
      {"the preview", "d", 2, -1},
      {"after both", "e", 2, 3},
      {"unknown", "zz", 2, 3},
  };
  // Live is "c" at index 2 and preview "d" at index 3. Removing "a" shifts both down by one;
  // removing "c" clears live and sets the output to Clear; removing "d" clears only the preview;
  // removing "e" or an unknown id changes no index but still publishes.
  for (const Case& k : cases) {
    sql("DELETE FROM schedules");
    sql("DELETE FROM schedule_items");
    sql("DELETE FROM presentations");
    announcements_schedule({"a", "b", "c", "d", "e"});
    ASSERT_TRUE(switch_schedule(c, "s"));
    ASSERT_TRUE(go_live(c, 2, 0));
    ASSERT_TRUE(select_preview(c, 3));
    set_output_mode(c, OutputMode::Blank);
    take_notifications();
    // The decks are copied to show that following rows only moves indexes and never rebuilds a
    // kept deck.
    const std::vector<Slide> live_deck = c.state.active_slides, preview_deck = c.state.preview_slides;

    // The store changes first; item_removed then reloads the rows and follows the item ids.
    remove_item(k.removed);
    ASSERT_TRUE(item_removed(c));
    EXPECT_EQ(take_notifications(), 1u) << k.name;
    EXPECT_EQ(c.state.active_item_index, k.want_live) << k.name;
    EXPECT_EQ(c.state.preview_item_index, k.want_preview) << k.name;
    if (k.want_live == -1) {
      EXPECT_EQ(c.state.output_mode, OutputMode::Clear) << k.name;
      EXPECT_EQ(c.state.current_slide_index, -1);
      EXPECT_TRUE(c.state.active_slides.empty());
    } else {
      EXPECT_EQ(c.state.output_mode, OutputMode::Blank) << k.name;
      EXPECT_EQ(c.state.schedule[static_cast<std::size_t>(k.want_live)].id, "c") << k.name;
      EXPECT_EQ(c.state.active_slides, live_deck);
    }
    if (k.want_preview == -1) {
      EXPECT_TRUE(c.state.preview_slides.empty());
    } else {
      EXPECT_EQ(c.state.schedule[static_cast<std::size_t>(k.want_preview)].id, "d") << k.name;
      EXPECT_EQ(c.state.preview_slides, preview_deck);
    }
  }
}

TEST_F(ScheduleOpsTest, MovingRowsKeepsLiveAndPreviewOnTheirItems) {
  announcements_schedule({"a", "b", "c", "d"});
  ASSERT_TRUE(switch_schedule(c, "s"));
  ASSERT_TRUE(go_live(c, 0, 0));
  ASSERT_TRUE(select_preview(c, 2));
  take_notifications();
  // Moving "a" to the end gives b,c,d,a: live follows "a" from 0 to 3, and preview follows "c"
  // from 2 to 1.
  auto moved = move_schedule_item(db(), "s", "a", 3);
  ASSERT_TRUE(moved && *moved);
  ASSERT_TRUE(items_reordered(c));
  EXPECT_EQ(take_notifications(), 1u);
  EXPECT_EQ(row_ids(), (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_EQ(c.state.active_item_index, 3);
  EXPECT_EQ(c.state.preview_item_index, 1);
  ASSERT_TRUE(items_reordered(c));  // nothing moved: still a revision
  EXPECT_EQ(take_notifications(), 1u);
}

TEST_F(ScheduleOpsTest, RowOperationsWithoutACurrentScheduleDoNothing) {
  // With no current schedule, both operations return at once without reading the store or
  // publishing.
  EXPECT_TRUE(item_removed(c));
  EXPECT_TRUE(items_reordered(c));
  EXPECT_EQ(take_notifications(), 0u);
  EXPECT_EQ(c.state, LiveState{});
}

TEST_F(ScheduleOpsTest, SongPresentationFollowsTheSong) {
  // Only "song" has a default theme; "plain" has none, "lonely" has no presentation, and "missing"
  // has no song.
  add_song("song", "New Title", std::nullopt, std::nullopt, std::nullopt, "t1");
  add_song("plain", "Plain");
  add_song("lonely", "Lonely");
  add_presentation("p", "song", "Old Title", R"({"songId":"song"})", "t0");
  add_presentation("q", "song", "Plain", R"({"songId":"plain"})", "t0");
  add_schedule("s");
  add_item("s", "i", "p", 0);
  ASSERT_TRUE(switch_schedule(c, "s"));
  take_notifications();
  ASSERT_TRUE(sync_song_presentation(c, "song"));
  ASSERT_TRUE(sync_song_presentation(c, "plain"));
  ASSERT_TRUE(sync_song_presentation(c, "lonely"));
  ASSERT_TRUE(sync_song_presentation(c, "missing"));
  // A sync only replaces the rows in memory and publishes nothing.
  EXPECT_EQ(take_notifications(), 0u);
  EXPECT_EQ(c.state.schedule[0].title, "New Title");
  auto p = get_presentation(db(), "p");
  EXPECT_EQ((*p)->title, "New Title");
  EXPECT_EQ((*p)->theme_id, "t1");
  EXPECT_FALSE((*get_presentation(db(), "q"))->theme_id) << "no default theme clears the presentation's";
}

// The sync reads the rows from the uncommitted song; a commit that then fails
// must leave the rows as the store has them.
TEST_F(ScheduleOpsTest, SongSaveWhoseCommitFailsKeepsRowsAndStore) {
  add_song("song", "Old Title");
  add_presentation("p", "song", "Old Title", R"({"songId":"song"})");
  add_schedule("s");
  add_item("s", "i", "p", 0);
  ASSERT_TRUE(switch_schedule(c, "s"));
  take_notifications();
  // A deferred foreign key is checked only by COMMIT, after the sync has run.
  sql("CREATE TABLE trap (p TEXT REFERENCES presentations(id) DEFERRABLE INITIALLY DEFERRED)");
  // The trigger makes each presentation update insert a row that references no presentation, which
  // the deferred key rejects only at COMMIT.
  sql("CREATE TRIGGER t AFTER UPDATE ON presentations BEGIN INSERT INTO trap VALUES ('nowhere'); END");
  SongSave save;
  save.id = "song";
  save.title = "New Title";
  // The sync runs inside the save's transaction; its rows are held in a local and installed only
  // if the save succeeds.
  auto failed = save_song_and_sync(c, save, "2026-01-01T00:00:00Z");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().message.find("FOREIGN KEY"), std::string::npos) << failed.error().message;
  EXPECT_EQ(c.state.schedule[0].title, "Old Title");
  EXPECT_EQ((*get_presentation(db(), "p"))->title, "Old Title");
  EXPECT_EQ((*get_song_header(db(), "song"))->title, "Old Title");
  EXPECT_EQ(take_notifications(), 0u);

  // With the trigger gone, the same save commits and the new title reaches both the store and the
  // rows.
  sql("DROP TRIGGER t");
  auto saved = save_song_and_sync(c, save, "2026-01-01T00:00:00Z");
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_EQ(*saved, "song");
  EXPECT_EQ(c.state.schedule[0].title, "New Title");
  EXPECT_EQ((*get_presentation(db(), "p"))->title, "New Title");
  EXPECT_EQ(take_notifications(), 0u) << "the caller rebuilds the decks and notifies";
}

TEST_F(ScheduleOpsTest, ReloadRebuildsRowsAndDecks) {
  add_presentation("ser", "sermon", "Talk", R"({"slides":[{"lines":["old"]}]})");
  add_schedule("s");
  add_item("s", "i", "ser", 0);
  ASSERT_TRUE(switch_schedule(c, "s"));
  ASSERT_TRUE(go_live(c, 0, 0));
  take_notifications();
  sql(R"(UPDATE presentations SET title = 'Renamed', payload = '{"slides":[{"lines":["new"]},{}]}')");
  // rebuild_decks_and_notify rebuilds the decks from the current rows without rereading them, so
  // the old title stays.
  ASSERT_TRUE(rebuild_decks_and_notify(c));
  EXPECT_EQ(c.state.active_slides.size(), 2u);
  EXPECT_EQ(c.state.preview_slides.size(), 2u);
  EXPECT_EQ(c.state.schedule[0].title, "Talk") << "the rows are not rebuilt";
  // A reload rereads the rows before rebuilding the decks; each call publishes once, for two
  // notifications in all.
  ASSERT_TRUE(reload_schedule_view(c));
  EXPECT_EQ(c.state.schedule[0].title, "Renamed");
  EXPECT_EQ(c.state.schedule[0].slide_count, 2);
  EXPECT_EQ(take_notifications(), 2u);
}

}  // namespace
}  // namespace cr::db
