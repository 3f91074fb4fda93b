/*
 * Builds on StoreTest: SetUp opens the migrated store, then hands its connection to a Controller
 * whose notifier appends each published LiveState to `notified`. Rows are written through this
 * class's db(), which reads the controller's handle. Each write goes through sql, which fails the
 * test with the engine's message and the statement text. The add_ helpers each insert one kind of
 * row, with the placeholder 'x' wherever a timestamp does not matter. Tests change data or drive
 * the controller, then call take_notifications to check that the revision rose one step per
 * notification.
 */
#pragma once
// A Controller over a real store file, with a notifier that records every
// published state, and small writers for fixture rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cr/db/controller/engine.hpp"
#include "cr/db/statement.hpp"
#include "testing/store_fixture.hpp"

namespace cr::testing {

class ControllerTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The controller now owns the connection, which is why db() below is redeclared to read the
    // controller's handle.
    c = db::new_controller(std::move(conn), [this](const db::LiveState& s) { notified.push_back(s); });
  }
  sqlite3* db() const { return c.db(); }

  void sql(const std::string& text, const std::vector<db::SqlValue>& params = {}) {
    auto r = db::execute(db(), text, params);
    // A fatal assertion here returns only from sql, so the calling test goes on after a failed
    // insert.
    ASSERT_TRUE(r) << r.error().message << "\n" << text;
  }

  void add_schedule(const std::string& id, const std::string& updated_at = "2026-01-01T00:00:00.000Z") {
    // The id doubles as the name (?1), and created_at equals updated_at (?2).
    sql("INSERT INTO schedules (id, name, created_at, updated_at) VALUES (?1, ?1, ?2, ?2)", {id, updated_at});
  }
  void add_item(const std::string& schedule_id, const std::string& id, const std::optional<std::string>& presentation_id,
                double position, const std::optional<std::string>& label = std::nullopt) {
    sql("INSERT INTO schedule_items (id, schedule_id, presentation_id, position, label_override) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        {id, schedule_id, presentation_id, position, label});
  }
  void add_presentation(const std::string& id, const std::string& type, const std::string& title,
                        const std::string& payload, const std::optional<std::string>& theme_id = std::nullopt) {
    sql("INSERT INTO presentations (id, type, title, theme_id, payload, created_at, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, 'x', 'x')",
        {id, type, title, theme_id, payload});
  }
  // A schedule "s" whose rows are announcements titled by the ids.
  void announcements_schedule(const std::vector<std::string>& ids) {
    add_schedule("s");
    // Positions count up from 0: ids {"a","b"} give presentations p-a and p-b at positions 0 and
    // 1.
    double pos = 0;
    for (const std::string& id : ids) {
      add_presentation("p-" + id, "announcement", id, "{}");
      add_item("s", id, "p-" + id, pos++);
    }
  }

  void add_song(const std::string& id, const std::string& title, const std::optional<std::string>& author = std::nullopt,
                const std::optional<std::string>& copyright = std::nullopt,
                const std::optional<std::string>& ccli = std::nullopt,
                const std::optional<std::string>& default_theme_id = std::nullopt) {
    sql("INSERT INTO songs (id, title, author, copyright, ccli_number, default_theme_id, created_at, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'x', 'x')",
        {id, title, author, copyright, ccli, default_theme_id});
  }
  // A section with one slide per entry; each entry is the slide's lines joined by line feeds.
  void add_section(const std::string& song_id, const std::string& id, const std::string& label, int order,
                   const std::vector<std::string>& slides) {
    sql("INSERT INTO song_sections (id, song_id, label, kind, sort_order) VALUES (?1, ?2, ?3, 'verse', ?4)",
        {id, song_id, label, order});
    // Slide ids are the section id plus "s" and the index: section "v1" with two slides gives
    // "v1s0" and "v1s1", at indexes 0 and 1. Every section is stored with kind 'verse'.
    for (std::size_t i = 0; i < slides.size(); ++i)
      sql("INSERT INTO song_slides (id, song_id, section_id, slide_index_in_section, lines) VALUES (?1, ?2, ?3, ?4, ?5)",
          {id + "s" + std::to_string(i), song_id, id, static_cast<std::int64_t>(i), slides[i]});
  }
  void set_arrangement(const std::string& song_id, const std::optional<std::string>& sequence) {
    // The arrangement id is "arr-" plus the song id, and it is marked as the default; an empty
    // sequence is stored as NULL.
    sql("INSERT INTO song_arrangements (id, song_id, name, sequence, is_default) VALUES (?1, ?2, 'Default', ?3, 1)",
        {"arr-" + song_id, song_id, sequence});
  }
  // Verses 1, 2, ... of one chapter.
  void add_verses(const std::string& translation, const std::string& book, std::int64_t chapter,
                  const std::vector<std::string>& texts) {
    // Verse numbers start at 1: texts {"a","b"} become verses 1 and 2.
    for (std::size_t i = 0; i < texts.size(); ++i)
      sql("INSERT INTO bible_verses (translation_id, book_id, chapter, verse, verse_text) VALUES (?1, ?2, ?3, ?4, ?5)",
          {translation, book, chapter, static_cast<std::int64_t>(i + 1), texts[i]});
  }
  void add_media(const std::string& id, const std::string& type, bool thumbnail) {
    sql("INSERT INTO media_assets (id, file_name, path, media_type, thumbnail_path, created_at) "
        "VALUES (?1, ?1, ?2, ?3, ?4, 'x')",
        {id, "/media/" + id, type, thumbnail ? std::optional<std::string>(id + ".png") : std::nullopt});
  }

  // Every notification since the last call: checks that each raised the
  // revision by exactly one and that the last one carries the current state.
  std::size_t take_notifications() {
    std::size_t n = notified.size();
    // Example: with seen_rev 3, two notifications must carry revs 4 and 5, and seen_rev then
    // becomes 5.
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(notified[i].rev, seen_rev + static_cast<std::int64_t>(i) + 1);
    if (n) {
      EXPECT_EQ(notified.back(), c.state);
      seen_rev = notified.back().rev;
    }
    // This also holds with no notifications: the controller's revision must not have moved without
    // one.
    EXPECT_EQ(c.state.rev, seen_rev);
    notified.clear();
    return n;
  }

  db::Controller c;
  std::vector<db::LiveState> notified;
  // Starts at 0, so the controller's first state is expected to be revision 0.
  std::int64_t seen_rev = 0;
};

}  // namespace cr::testing
