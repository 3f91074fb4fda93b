#include "cr/db/controller/schedule_ops.hpp"

#include "cr/common/time.hpp"
#include "cr/common/uuid.hpp"
#include "cr/db/controller/deck.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/repos/presentations.hpp"
#include "cr/db/repos/schedules.hpp"
#include "cr/db/repos/songs.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

namespace {

void clear_live(LiveState& s) {
  s.active_item_index = -1;
  s.current_slide_index = -1;
  s.active_slides.clear();
}

void clear_preview(LiveState& s) {
  s.preview_item_index = -1;
  s.preview_slides.clear();
}

bool names_row(std::int64_t index, std::size_t count) {
  return index >= 0 && static_cast<std::uint64_t>(index) < count;
}

// The position in `rows` of the item that `index` named in `before`; -1 when
// it is gone. An index that named no row is kept as it was.
std::int64_t follow_item(std::int64_t index, const std::vector<ScheduleItemView>& before,
                         const std::vector<ScheduleItemView>& rows) {
  if (!names_row(index, before.size())) return index;
  const std::string& id = before[static_cast<std::size_t>(index)].id;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == id) return static_cast<std::int64_t>(i);
  return -1;
}

// Installs a new row list and keeps the live and preview indexes on their items.
void follow_items(LiveState& s, std::vector<ScheduleItemView> rows) {
  const std::int64_t live = follow_item(s.active_item_index, s.schedule, rows);
  const std::int64_t preview = follow_item(s.preview_item_index, s.schedule, rows);
  s.schedule = std::move(rows);
  if (live == -1 && s.active_item_index != -1) {
    clear_live(s);
    s.output_mode = OutputMode::Clear;
  } else {
    s.active_item_index = live;
  }
  if (preview == -1)
    clear_preview(s);
  else
    s.preview_item_index = preview;
}

// The deck of the row at `index`; none when the index names no row.
StoreResult<std::optional<std::vector<Slide>>> deck_at(sqlite3* db, const std::vector<ScheduleItemView>& rows,
                                                       std::int64_t index) {
  using Result = std::optional<std::vector<Slide>>;
  if (!names_row(index, rows.size())) return Result{};
  CR_ASSIGN(auto deck, build_item_slides(db, rows[static_cast<std::size_t>(index)]));
  return Result(std::move(deck));
}

// Installs rebuilt decks for the rows and publishes.
StoreResult<void> rebuild_decks_with(Controller& c, std::optional<std::vector<ScheduleItemView>> rows) {
  LiveState& s = c.state;
  const std::vector<ScheduleItemView>& list = rows ? *rows : s.schedule;
  CR_ASSIGN(auto live, deck_at(c.db(), list, s.active_item_index));
  CR_ASSIGN(auto preview, deck_at(c.db(), list, s.preview_item_index));
  if (rows) s.schedule = std::move(*rows);
  if (live) s.active_slides = std::move(*live);
  if (preview) s.preview_slides = std::move(*preview);
  publish(c);
  return {};
}

// After the schedule commands removed or moved items: the new rows, with the
// live and preview indexes on their items.
StoreResult<void> follow_schedule_rows(Controller& c) {
  if (!c.state.schedule_id) return {};
  CR_ASSIGN(auto rows, build_schedule_view(c.db(), *c.state.schedule_id));
  follow_items(c.state, std::move(rows));
  publish(c);
  return {};
}

}  // namespace

StoreResult<void> switch_schedule(Controller& c, std::string_view schedule_id) {
  CR_ASSIGN(auto schedule, get_schedule(c.db(), schedule_id));
  if (!schedule) return {};
  CR_TRY(touch_schedule(c.db(), schedule->id));
  CR_ASSIGN(auto rows, build_schedule_view(c.db(), schedule->id));
  LiveState& s = c.state;
  s.schedule_id = std::move(schedule->id);
  s.schedule = std::move(rows);
  clear_live(s);
  clear_preview(s);
  publish(c);
  return {};
}

StoreResult<void> open_latest_schedule(Controller& c) {
  CR_ASSIGN(Schedule schedule, get_latest_or_create_schedule(c.db()));
  CR_ASSIGN(auto rows, build_schedule_view(c.db(), schedule.id));
  LiveState& s = c.state;
  s.schedule_id = std::move(schedule.id);
  s.schedule = std::move(rows);
  const auto count = static_cast<std::int64_t>(s.schedule.size());
  if (s.active_item_index >= count) clear_live(s);
  if (s.preview_item_index >= count) clear_preview(s);
  publish(c);
  return {};
}

StoreResult<void> add_to_schedule(Controller& c, std::string_view presentation_id) {
  std::string schedule_id;
  if (c.state.schedule_id) {
    schedule_id = *c.state.schedule_id;
  } else {
    CR_ASSIGN(Schedule latest, get_latest_or_create_schedule(c.db()));
    schedule_id = std::move(latest.id);
  }
  // A last position that cannot be read fails the add: position 0 would put
  // the new row at the top instead of after the others.
  CR_ASSIGN(Statement st, query(c.db(),
                                "SELECT position FROM schedule_items WHERE schedule_id = ?1\n"
                                "             ORDER BY position DESC LIMIT 1",
                                {schedule_id}));
  CR_ASSIGN(std::optional<double> last_position, first_row<double>(st, [](const Row& r) { return r.real(0); }));
  const double last = last_position.value_or(-1.0);
  CR_TRY(execute(c.db(),
                 "INSERT INTO schedule_items (id, schedule_id, presentation_id, position, label_override, "
                 "theme_override_id, notes)\n"
                 "         VALUES (?1, ?2, ?3, ?4, NULL, NULL, NULL)",
                 {new_uuid_v4(), schedule_id, presentation_id, last + 1.0}));
  CR_TRY(touch_schedule(c.db(), schedule_id));
  CR_ASSIGN(auto rows, build_schedule_view(c.db(), schedule_id));
  c.state.schedule_id = std::move(schedule_id);
  c.state.schedule = std::move(rows);
  publish(c);
  return {};
}

namespace {

// Brings the song's presentation in line with the song; gives the current
// schedule's rows rebuilt from the store, or none when they did not change.
StoreResult<std::optional<std::vector<ScheduleItemView>>> sync_presentation(const Controller& c,
                                                                          std::string_view song_id) {
  using Rows = std::optional<std::vector<ScheduleItemView>>;
  CR_ASSIGN(auto song, get_song_header(c.db(), song_id));
  if (!song) return Rows();
  CR_ASSIGN(auto p, find_presentation_by_payload(c.db(), "song", "songId", song_id));
  if (!p) return Rows();
  CR_TRY(execute(c.db(), "UPDATE presentations SET title = ?1, theme_id = ?2, updated_at = ?3 WHERE id = ?4",
                 {song->title, song->default_theme_id, now_rfc3339(), p->id}));
  if (!c.state.schedule_id) return Rows();
  CR_ASSIGN(auto rows, build_schedule_view(c.db(), *c.state.schedule_id));
  return Rows(std::move(rows));
}

}  // namespace

StoreResult<void> sync_song_presentation(Controller& c, std::string_view song_id) {
  CR_ASSIGN(auto rows, sync_presentation(c, song_id));
  if (rows) c.state.schedule = std::move(*rows);
  return {};
}

StoreResult<std::string> save_song_and_sync(Controller& c, const SongSave& song, const std::string& now) {
  // The rows are read inside the transaction but kept only once it commits.
  std::optional<std::vector<ScheduleItemView>> rows;
  CR_ASSIGN(std::string id, save_song(c.db(), song, now, [&](const std::string& song_id) -> StoreResult<void> {
    CR_ASSIGN(rows, sync_presentation(c, song_id));
    return {};
  }));
  if (rows) c.state.schedule = std::move(*rows);
  return id;
}

StoreResult<void> rebuild_decks_and_notify(Controller& c) { return rebuild_decks_with(c, std::nullopt); }

StoreResult<void> reload_schedule_view(Controller& c) {
  if (!c.state.schedule_id) return rebuild_decks_with(c, std::nullopt);
  CR_ASSIGN(auto rows, build_schedule_view(c.db(), *c.state.schedule_id));
  return rebuild_decks_with(c, std::move(rows));
}

StoreResult<void> item_removed(Controller& c) { return follow_schedule_rows(c); }

StoreResult<void> items_reordered(Controller& c) { return follow_schedule_rows(c); }

}  // namespace cr::db
