// The schedule commands on a real store, with the live state they change.
#include <gtest/gtest.h>

#include "cr/db/controller/live_ops.hpp"
#include "testing/engine_commands.hpp"

namespace cr::testing {
namespace {

// Seeds one song ('grace') and two media assets: 'img', an image, and 'vid', a video, whose types
// decide the default fills.
class ScheduleCommands : public EngineCommandTest {
 protected:
  void SetUp() override {
    EngineCommandTest::SetUp();
    run_sql(R"(
      INSERT INTO songs (id, title, default_theme_id, created_at, updated_at)
      VALUES ('grace', 'Amazing Grace', NULL, '2024-01-01T00:00:00Z', '2024-01-01T00:00:00Z');
      INSERT INTO media_assets (id, file_name, path, media_type, created_at)
      VALUES ('img', 'sky.jpg', 'img.jpg', 'image', '2024-01-01T00:00:00Z'),
             ('vid', 'waves.mp4', 'vid.mp4', 'video', '2024-01-01T00:00:00Z');
    )");
  }

  // Copies the live state while holding the engine lock; the guard is released at the end of the
  // statement.
  db::LiveState state() { return engine->lock().controller().state; }

  // Returns the new schedule's id, or an empty string after recording a failed expectation.
  std::string create(const std::string& name) {
    auto r = call("schedule:create", dump_json(Json{{"name", name}}));
    EXPECT_TRUE(r && r->is_string()) << (r ? r->dump() : r.error());
    return r && r->is_string() ? r->get<std::string>() : std::string();
  }

  // The current schedule's rows as "title@position", in order.
  std::string row_titles() {
    // Positions arrive as JSON numbers and are read as double, then printed as whole numbers.
    auto r = call("schedule:get", "{}");
    if (!r) return "error: " + r.error();
    std::string out;
    for (const Json& row : *r)
      out += (out.empty() ? "" : ",") + row.at("title").get<std::string>() + "@" +
             std::to_string(static_cast<int>(row.at("position").get<double>()));
    return out;
  }

  // Saves a one-slide sermon through presentations:saveSermon and returns its id, giving the tests
  // a presentation that exists without a song or media file.
  std::string sermon(const std::string& title) {
    auto r = call("presentations:saveSermon",
                  dump_json(Json{{"input", {{"title", title}, {"slides", Json::array({{{"lines", {title}}}})}}}}));
    EXPECT_TRUE(r) << r.error();
    return r ? r->get<std::string>() : std::string();
  }

  // "none" is returned for an index past the end, so commands get an id that matches no row.
  std::string item_id(std::size_t index) {
    auto s = state();
    return index < s.schedule.size() ? s.schedule[index].id : std::string("none");
  }

  // Calls db::go_live directly under the lock, with slide 0, to give the schedule a live row
  // without a command.
  void go_live(std::int64_t index) {
    auto guard = engine->lock();
    auto r = db::go_live(guard.controller(), index, 0);
    ASSERT_TRUE(r) << r.error().message;
  }
};

TEST_F(ScheduleCommands, CreateRenameDeleteFollowTheCurrentSchedule) {
  // A name of only spaces falls back to the untitled name. The new schedule becomes current, with
  // no rows and every index at -1.
  const std::string first = create("   ");
  auto s = state();
  EXPECT_EQ(s.schedule_id, std::optional<std::string>(first));
  EXPECT_TRUE(s.schedule.empty());
  EXPECT_EQ(std::vector<std::int64_t>({s.active_item_index, s.current_slide_index, s.preview_item_index}),
            std::vector<std::int64_t>({-1, -1, -1}));
  EXPECT_EQ(rows("SELECT name FROM schedules"), "Untitled Service");

  const std::string second = create(" Evening ");
  // Both rows are given an old updated_at; the rename then refreshes only the first, which the
  // list is expected to show first.
  run_sql("UPDATE schedules SET updated_at = '2020-01-01T00:00:00Z'");
  const std::int64_t before = rev();
  EXPECT_EQ(answer("schedule:rename", dump_json(Json{{"scheduleId", first}, {"name", "\tMorning "}})), "null");
  // Renaming an unknown id still answers null. rev stays the same for both renames because rename
  // never publishes.
  EXPECT_EQ(answer("schedule:rename", R"({"scheduleId":"nobody","name":"x"})"), "null");
  EXPECT_EQ(rev(), before);
  auto list = call("schedule:list", "{}");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].at("name"), "Morning");
  EXPECT_EQ((*list)[1].at("name"), "Evening");
  EXPECT_EQ((*list)[0].at("scheduledFor"), nullptr);
  // An empty name is stored as the untitled name, the same as a blank one at creation.
  EXPECT_EQ(answer("schedule:rename", dump_json(Json{{"scheduleId", first}, {"name", ""}})), "null");
  EXPECT_EQ(rows("SELECT name FROM schedules WHERE id = ?1", {first}), "Untitled Service");

  // Deleting one that is not current only publishes.
  EXPECT_EQ(state().schedule_id, std::optional<std::string>(second));
  // Deleting the schedule that is not current publishes once and leaves the current one in place.
  const std::int64_t r0 = rev();
  EXPECT_EQ(answer("schedule:delete", dump_json(Json{{"scheduleId", first}})), "null");
  EXPECT_EQ(rev(), r0 + 1);
  EXPECT_EQ(state().schedule_id, std::optional<std::string>(second));

  // Deleting the only one leaves none current; the next song added makes one.
  ASSERT_EQ(answer("schedule:addSong", R"({"songId":"grace"})"), "null");
  // Going live first gives the delete some active slides to clear.
  go_live(0);
  EXPECT_EQ(answer("schedule:delete", dump_json(Json{{"scheduleId", second}})), "null");
  s = state();
  EXPECT_EQ(s.schedule_id, std::nullopt);
  EXPECT_TRUE(s.schedule.empty());
  EXPECT_TRUE(s.active_slides.empty());
  EXPECT_EQ(std::vector<std::int64_t>({s.active_item_index, s.current_slide_index, s.preview_item_index}),
            std::vector<std::int64_t>({-1, -1, -1}));
  // The deleted schedule's items are gone along with it.
  EXPECT_EQ(rows("SELECT count(*) FROM schedules UNION ALL SELECT count(*) FROM schedule_items"), "0 | 0");
  EXPECT_EQ(answer("schedule:get", "{}"), "[]");

  EXPECT_EQ(answer("schedule:addSong", R"({"songId":"grace"})"), "null");
  // The song added with no current schedule created an untitled schedule to hold it.
  EXPECT_EQ(rows("SELECT name FROM schedules"), "Untitled Service");
  EXPECT_EQ(row_titles(), "Amazing Grace@0");
}

TEST_F(ScheduleCommands, SwitchMakesAnotherScheduleCurrent) {
  const std::string a = create("A");
  ASSERT_EQ(answer("schedule:addSong", R"({"songId":"grace"})"), "null");
  create("B");
  // Creating B made it current, and it has no rows yet.
  EXPECT_EQ(row_titles(), "");
  EXPECT_EQ(answer("schedule:switch", dump_json(Json{{"scheduleId", a}})), "null");
  EXPECT_EQ(row_titles(), "Amazing Grace@0");
  const std::int64_t before = rev();
  // An unknown id changes nothing and publishes nothing.
  EXPECT_EQ(answer("schedule:switch", R"({"scheduleId":"nobody"})"), "null");
  EXPECT_EQ(rev(), before);
  EXPECT_EQ(state().schedule_id, std::optional<std::string>(a));
}

TEST_F(ScheduleCommands, AddedRowsShareSongPresentationsButNotPassages) {
  create("S");
  EXPECT_EQ(answer("schedule:addSong", R"({"songId":"grace"})"), "null");
  EXPECT_EQ(answer("schedule:addSong", R"({"songId":"grace"})"), "null");
  // An unknown song is ignored without an error.
  EXPECT_EQ(answer("schedule:addSong", R"({"songId":"missing"})"), "null");
  const char* passage = R"({"payload":{"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":16,"mode":"auto"}})";
  EXPECT_EQ(answer("schedule:addScripture", passage), "null");
  EXPECT_EQ(answer("schedule:addScripture", passage), "null");
  // Two song rows share one presentation, while each scripture row has its own.
  EXPECT_EQ(rows("SELECT type || ':' || count(*) FROM presentations GROUP BY type ORDER BY type"),
            "scripture:2 | song:1");
  EXPECT_EQ(rows("SELECT payload FROM presentations WHERE type = 'song'"), R"({"songId":"grace"})");
  EXPECT_EQ(row_titles(), "Amazing Grace@0,Amazing Grace@1,John 3:16@2,John 3:16@3");
}

TEST_F(ScheduleCommands, ScriptureTitlesNameTheBookChapterAndVerses) {
  create("S");
  struct Case {
    const char* payload;
    const char* title;
  };
  // The cases cover a single verse, a range, a range whose end equals its start (printed once), a
  // missing verseStart (the whole chapter), an unknown translation and book (the book id is kept
  // and a backwards range is printed as given), and the positional array form (translation, book,
  // chapter, start, end, mode).
  const Case cases[] = {
      {R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":16,"verseEnd":null,"mode":"auto"})",
       "John 3:16"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":16,"verseEnd":18,"mode":"per-verse"})",
       "John 3:16-18"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":16,"verseEnd":16,"mode":"auto"})",
       "John 3:16"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseEnd":18,"mode":"auto"})", "John 3"},
      {R"({"translationId":"WEB","bookId":"1CO","chapter":13,"verseStart":4,"verseEnd":7,"mode":"per-range"})",
       "1 Corinthians 13:4-7"},
      {R"({"translationId":"NONE","bookId":"XYZ","chapter":1,"verseStart":9,"verseEnd":2,"mode":"any"})", "XYZ 1:9-2"},
      {R"(["WEB","PSA",23,1,6,"auto"])", "Psalms 23:1-6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    ASSERT_EQ(answer("schedule:addScripture", std::string(R"({"payload":)") + c.payload + "}"), "null");
    EXPECT_EQ(state().schedule.back().title, c.title);
  }
  // The stored payload writes the missing verseStart as null and keeps all six keys.
  EXPECT_EQ(rows("SELECT payload FROM presentations WHERE title = 'John 3'"),
            R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":null,"verseEnd":18,"mode":"auto"})");
}

TEST_F(ScheduleCommands, BadArgumentsChangeNothing) {
  create("S");
  const std::int64_t before = rev();
  struct Case {
    const char* command;
    const char* args;
    const char* key;
    const char* detail;  // what the reason must name
  };
  // An empty detail only requires the error prefix. Duplicate keys, a plain string payload and a
  // short positional array are each rejected as a bad payload.
  const Case cases[] = {
      {"schedule:addScripture", R"({"payload":{"translationId":"WEB","bookId":"JHN","mode":"auto"}})", "payload",
       "missing field `chapter`"},
      {"schedule:addScripture", R"({"payload":{"translationId":"WEB","bookId":"JHN","chapter":"3","mode":"auto"}})",
       "payload", "`chapter`"},
      {"schedule:addScripture", R"({"payload":{"translationId":"WEB","bookId":7,"chapter":3,"mode":"auto"}})",
       "payload", "`bookId`"},
      {"schedule:addScripture", R"({"payload":{"translationId":"WEB","bookId":"JHN","chapter":3}})", "payload",
       "`mode`"},
      {"schedule:addScripture",
       R"({"payload":{"translationId":"WEB","bookId":"JHN","chapter":3,"chapter":4,"mode":"auto"}})", "payload", ""},
      {"schedule:addScripture", R"({"payload":"John 3:16"})", "payload", ""},
      {"schedule:addScripture", R"({"payload":["WEB","JHN",3]})", "payload", ""},
      {"schedule:moveItem", R"({"itemId":"x","newIndex":1.5})", "newIndex", ""},
      {"schedule:moveItem", R"({"itemId":"x"})", "newIndex", ""},
      {"schedule:setMediaMuted", R"({"itemId":"x","muted":"yes"})", "muted", ""},
      {"schedule:addMedia", R"({"mediaId":"img","fill":3})", "fill", ""},
      {"schedule:create", R"({"name":null})", "name", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = call(c.command, c.args);
    ASSERT_FALSE(r);
    // Every reason starts by naming the argument and the command, for example "argument `payload`
    // of command `schedule:addScripture`".
    EXPECT_EQ(r.error().rfind(std::string("argument `") + c.key + "` of command `" + c.command + "`", 0), 0u)
        << r.error();
    EXPECT_NE(r.error().find(c.detail), std::string::npos) << r.error();
  }
  // No failure published anything or stored a presentation; the one schedule is the one made by
  // create.
  EXPECT_EQ(rev(), before);
  EXPECT_EQ(rows("SELECT count(*) FROM presentations UNION ALL SELECT count(*) FROM schedules"), "0 | 1");
}

TEST_F(ScheduleCommands, AnUnknownPresentationIsRefusedInsteadOfStored) {
  create("S");
  const std::string s = sermon("Hope");
  // An unknown presentation id is an error rather than a silent null, and no row is stored.
  EXPECT_EQ(answer("schedule:addPresentation", R"({"presentationId":"nobody"})"), "error: Presentation not found");
  EXPECT_EQ(rows("SELECT count(*) FROM schedule_items"), "0");
  EXPECT_EQ(answer("schedule:addPresentation", dump_json(Json{{"presentationId", s}})), "null");
  EXPECT_EQ(row_titles(), "Hope@0");
}

TEST_F(ScheduleCommands, MoveItemClampsTheTargetAndRenumbers) {
  create("S");
  for (const char* t : {"a", "b", "c"})
    ASSERT_EQ(answer("schedule:addPresentation", dump_json(Json{{"presentationId", sermon(t)}})), "null");
  struct Case {
    std::size_t from;
    std::int64_t to;
    const char* order;
  };
  // The cases run in sequence on the current order. Starting from a,b,c: moving c to -5 puts it
  // first (c,a,b); moving c to 999 puts it last (a,b,c); moving b onto its own place changes
  // nothing; moving a to 1 gives b,a,c. Each case still raises rev by one.
  const Case cases[] = {
      {2, -5, "c@0,a@1,b@2"},
      {0, 999, "a@0,b@1,c@2"},
      {1, 1, "a@0,b@1,c@2"},
      {0, 1, "b@0,a@1,c@2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const std::int64_t before = rev();
    EXPECT_EQ(answer("schedule:moveItem", dump_json(Json{{"itemId", item_id(c.from)}, {"newIndex", c.to}})), "null");
    EXPECT_EQ(row_titles(), c.order);
    EXPECT_EQ(rev(), before + 1);
  }
  const std::int64_t before = rev();
  // An unknown item leaves the order alone, but rev still rises by one because the reorder update
  // always runs.
  EXPECT_EQ(answer("schedule:moveItem", R"({"itemId":"nobody","newIndex":0})"), "null");
  EXPECT_EQ(row_titles(), "b@0,a@1,c@2");
  EXPECT_EQ(rev(), before + 1);
}

TEST_F(ScheduleCommands, RemovingTheLiveRowClearsTheOutput) {
  create("S");
  for (const char* t : {"a", "b", "c"})
    ASSERT_EQ(answer("schedule:addPresentation", dump_json(Json{{"presentationId", sermon(t)}})), "null");
  // Row 1 ("b") goes live so that removing it has to clear the output.
  go_live(1);
  ASSERT_EQ(state().output_mode, db::OutputMode::Slide);
  const std::int64_t before = rev();
  EXPECT_EQ(answer("schedule:removeItem", dump_json(Json{{"itemId", item_id(1)}})), "null");
  auto s = state();
  EXPECT_EQ(s.rev, before + 1);
  EXPECT_EQ(s.active_item_index, -1);
  EXPECT_EQ(s.current_slide_index, -1);
  EXPECT_TRUE(s.active_slides.empty());
  EXPECT_EQ(s.output_mode, db::OutputMode::Clear);
  EXPECT_EQ(row_titles(), "a@0,c@1");
  // Positions are stored as reals and renumbered from zero with no gap.
  EXPECT_EQ(rows("SELECT position || '' FROM schedule_items ORDER BY position"), "0.0 | 1.0");
}

TEST_F(ScheduleCommands, RemoveAndMoveNeedACurrentSchedule) {
  const std::string id = create("S");
  ASSERT_EQ(answer("schedule:addSong", R"({"songId":"grace"})"), "null");
  run_sql("INSERT INTO schedules VALUES ('other', 'O', NULL, NULL, '2000-01-01T00:00:00Z', '2000-01-01T00:00:00Z')");
  // Both schedules are deleted, which leaves no current schedule.
  ASSERT_EQ(answer("schedule:delete", dump_json(Json{{"scheduleId", id}})), "null");
  ASSERT_EQ(answer("schedule:delete", R"({"scheduleId":"other"})"), "null");
  // A row is inserted by hand for schedule 'ghost'; with no current schedule, neither command may
  // remove or move it.
  run_sql("INSERT INTO schedule_items VALUES ('kept', 'ghost', NULL, 0, NULL, NULL, NULL)");
  const std::int64_t before = rev();
  EXPECT_EQ(answer("schedule:removeItem", R"({"itemId":"kept"})"), "null");
  EXPECT_EQ(answer("schedule:moveItem", R"({"itemId":"kept","newIndex":3})"), "null");
  EXPECT_EQ(rows("SELECT id || '@' || position FROM schedule_items"), "kept@0.0");
  EXPECT_EQ(rev(), before);
}

TEST_F(ScheduleCommands, MediaFillAndMuteRoundTripThroughThePayload) {
  create("S");
  ASSERT_EQ(answer("schedule:addMedia", R"({"mediaId":"img"})"), "null");
  // A null fill counts as absent, so the video gets its default "cover". The missing media id adds
  // no row, so the song becomes row 2.
  ASSERT_EQ(answer("schedule:addMedia", R"({"mediaId":"vid","fill":null})"), "null");
  ASSERT_EQ(answer("schedule:addMedia", R"({"mediaId":"missing"})"), "null");
  ASSERT_EQ(answer("schedule:addSong", R"({"songId":"grace"})"), "null");
  auto payload = [&](const char* media) {
    return rows("SELECT payload FROM presentations WHERE type = 'media' AND title = ?1", {media});
  };
  EXPECT_EQ(payload("sky.jpg"), R"({"mediaId":"img","fill":"contain","muted":false})");
  EXPECT_EQ(payload("waves.mp4"), R"({"mediaId":"vid","fill":"cover","muted":false})");

  struct Step {
    const char* command;
    std::string args;
    const char* sky;  // the image's payload afterwards
  };
  // Rows are 0 for the image, 1 for the video and 2 for the song.
  const std::string img_row = item_id(0);
  const std::string song_row = item_id(2);
  // In order: muting keeps "contain"; "sideways" is stored as given; unmuting normalizes it back
  // to "contain"; "tile" is stored; a fill on the song row and a mute on an unknown item change
  // nothing; re-adding the image with "" rewrites its payload because the fill differs.
  const Step steps[] = {
      {"schedule:setMediaMuted", dump_json(Json{{"itemId", img_row}, {"muted", true}}),
       R"({"mediaId":"img","fill":"contain","muted":true})"},
      {"schedule:setMediaFill", dump_json(Json{{"itemId", img_row}, {"fill", "sideways"}}),
       R"({"mediaId":"img","fill":"sideways","muted":true})"},
      {"schedule:setMediaMuted", dump_json(Json{{"itemId", img_row}, {"muted", false}}),
       R"({"mediaId":"img","fill":"contain","muted":false})"},
      {"schedule:setMediaFill", dump_json(Json{{"itemId", img_row}, {"fill", "tile"}}),
       R"({"mediaId":"img","fill":"tile","muted":false})"},
      {"schedule:setMediaFill", dump_json(Json{{"itemId", song_row}, {"fill", "cover"}}),
       R"({"mediaId":"img","fill":"tile","muted":false})"},
      {"schedule:setMediaMuted", R"({"itemId":"nobody","muted":true})", R"({"mediaId":"img","fill":"tile","muted":false})"},
      {"schedule:addMedia", R"({"mediaId":"img","fill":""})", R"({"mediaId":"img","fill":"","muted":false})"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.args);
    EXPECT_EQ(answer(s.command, s.args), "null");
    EXPECT_EQ(payload("sky.jpg"), s.sky);
  }
  EXPECT_EQ(rows("SELECT payload FROM presentations WHERE type = 'song'"), R"({"songId":"grace"})");
  // Re-adding the image reused its presentation instead of making a third one.
  EXPECT_EQ(rows("SELECT count(*) FROM presentations WHERE type = 'media'"), "2");
  auto view = call("schedule:get", "{}");
  ASSERT_TRUE(view);
  ASSERT_EQ(view->size(), 4u);
  // Row 3 is the re-added image, sharing row 0's presentation.
  EXPECT_EQ((*view)[3].at("presentationId"), (*view)[0].at("presentationId"));
  // The video row shows the default "cover" fill and is not muted in the view.
  EXPECT_EQ((*view)[1].at("mediaFill"), "cover");
  EXPECT_EQ((*view)[1].at("mediaMuted"), false);
}

}  // namespace
}  // namespace cr::testing
