/*
 * Reads and writes schedules and their ordered items in SQLite, turning rows into records with the
 * CR_ASSIGN readers and records into JSON. A move loads one schedule's items sorted by position
 * and reorders them in memory with the two index helpers. It then writes positions 0, 1, 2 and so
 * on back, one row at a time. get_latest_or_create_schedule reads the most recently updated
 * schedule and inserts a default one only when the table returns no row, so a failing read is
 * returned as an error rather than replaced.
 */
#include "cr/db/repos/schedules.hpp"

#include <string>

#include "cr/common/panic.hpp"
#include "cr/common/time.hpp"
#include "cr/common/uuid.hpp"

namespace cr::db {

namespace {
constexpr std::string_view kItemsSql = "SELECT * FROM schedule_items WHERE schedule_id = ?1 ORDER BY position ASC";
constexpr std::string_view kSetPositionSql = "UPDATE schedule_items SET position = ?1 WHERE id = ?2";

// Ends the program through panic with a message naming the caller, the index and the list size;
// the default argument records the caller's location, not this function's.
[[noreturn]] void index_out_of_range(const char* what, std::size_t index, std::size_t size,
                                     const std::source_location& where = std::source_location::current()) {
  panic(std::string(what) + ": index " + std::to_string(index) + " outside a list of " + std::to_string(size), where);
}
}  // namespace

Json schedule_to_json(const Schedule& s) {
  Json j = Json::object();
  j["id"] = s.id;
  j["name"] = s.name;
  // Absent optional values become JSON null rather than missing keys.
  j["scheduledFor"] = json_opt(s.scheduled_for);
  j["notes"] = json_opt(s.notes);
  j["createdAt"] = s.created_at;
  j["updatedAt"] = s.updated_at;
  return j;
}

StoreResult<Schedule> schedule_from_row(const Row& row) {
  Schedule s;
  CR_ASSIGN(s.id, row.text("id"));
  CR_ASSIGN(s.name, row.text("name"));
  CR_ASSIGN(s.scheduled_for, row.opt_text("scheduled_for"));
  CR_ASSIGN(s.notes, row.opt_text("notes"));
  CR_ASSIGN(s.created_at, row.text("created_at"));
  CR_ASSIGN(s.updated_at, row.text("updated_at"));
  return s;
}

StoreResult<ScheduleItem> next_schedule_item_row(const Row& row) {
  ScheduleItem it;
  CR_ASSIGN(it.id, row.text("id"));
  CR_ASSIGN(it.schedule_id, row.text("schedule_id"));
  CR_ASSIGN(it.presentation_id, row.opt_text("presentation_id"));
  // position is read as a real, so stored integers come back widened (2 reads as 2.0), while text
  // fails the whole read.
  CR_ASSIGN(it.position, row.real("position"));
  CR_ASSIGN(it.label_override, row.opt_text("label_override"));
  CR_ASSIGN(it.theme_override_id, row.opt_text("theme_override_id"));
  CR_ASSIGN(it.notes, row.opt_text("notes"));
  return it;
}

StoreResult<std::vector<Schedule>> list_schedules(sqlite3* db) {
  // updated_at is sorted as text, which follows time order only while every stored value has the
  // same timestamp format.
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM schedules ORDER BY updated_at DESC"));
  return collect_rows<Schedule>(st, schedule_from_row);
}

StoreResult<std::optional<Schedule>> get_schedule(sqlite3* db, std::string_view id) {
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM schedules WHERE id = ?1", {id}));
  return first_row<Schedule>(st, schedule_from_row);
}

StoreResult<void> touch_schedule(sqlite3* db, std::string_view id) {
  // A missing id updates no row and still succeeds.
  CR_TRY(execute(db, "UPDATE schedules SET updated_at = ?1 WHERE id = ?2", {now_rfc3339(), id}));
  return {};
}

StoreResult<Schedule> get_latest_or_create_schedule(sqlite3* db) {
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM schedules ORDER BY updated_at DESC LIMIT 1"));
  CR_ASSIGN(std::optional<Schedule> latest, first_row<Schedule>(st, schedule_from_row));
  // An error reading the latest row has already returned through CR_ASSIGN, so only a truly empty
  // result reaches the insert.
  if (latest) return std::move(*latest);

  std::string id = new_uuid_v4();
  // created_at and updated_at share this one value, so a new schedule has them equal.
  std::string now = now_rfc3339();
  CR_TRY(execute(db,
                 "INSERT INTO schedules (id, name, scheduled_for, notes, created_at, updated_at)\n"
                 "         VALUES (?1, 'Untitled Service', NULL, NULL, ?2, ?3)",
                 {id, now, now}));
  // Reads the row back so the caller gets the stored values; if the row is not found, a no-row
  // error is returned.
  CR_ASSIGN(std::optional<Schedule> created, get_schedule(db, id));
  if (!created) return no_row_error();
  return std::move(*created);
}

StoreResult<std::vector<ScheduleItem>> list_schedule_items(sqlite3* db, std::string_view schedule_id) {
  CR_ASSIGN(Statement st, query(db, kItemsSql, {schedule_id}));
  return collect_rows<ScheduleItem>(st, next_schedule_item_row);
}

ScheduleItem remove_schedule_item_at(std::vector<ScheduleItem>& items, std::size_t index) {
  // Valid indexes run from 0 to size - 1; anything else panics instead of returning.
  if (index >= items.size()) index_out_of_range("remove_schedule_item_at", index, items.size());
  ScheduleItem item = std::move(items[index]);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  return item;
}

void insert_schedule_item_at(std::vector<ScheduleItem>& items, std::size_t index, ScheduleItem item) {
  // Unlike removal, index == size is allowed here and appends.
  if (index > items.size()) index_out_of_range("insert_schedule_item_at", index, items.size());
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

StoreResult<bool> move_schedule_item(sqlite3* db, std::string_view schedule_id, std::string_view item_id,
                                     std::int64_t new_index) {
  // An empty schedule, or an item id from another schedule, leaves from at items.size() and
  // returns false without writing.
  CR_ASSIGN(std::vector<ScheduleItem> items, list_schedule_items(db, schedule_id));
  std::size_t from = 0;
  while (from < items.size() && items[from].id != item_id) ++from;
  if (from == items.size()) return false;

  // items is non-empty here, so last is at least 0. Example: with three items, -5 clamps to 0 and
  // 999 clamps to 2.
  auto last = static_cast<std::int64_t>(items.size()) - 1;
  auto target = static_cast<std::size_t>(new_index < 0 ? 0 : new_index > last ? last : new_index);
  // After removal the list holds size - 1 items, so any target up to last is a valid insert point:
  // moving a to 2 in a, b, c gives b, c and then b, c, a.
  ScheduleItem moved = remove_schedule_item_at(items, from);
  insert_schedule_item_at(items, target, std::move(moved));
  // Every item's position is rewritten, even for items that did not move, so gapped positions such
  // as 0.5, 3, 7.25 become 0, 1, 2.
  for (std::size_t k = 0; k < items.size(); ++k) {
    CR_TRY(execute(db, kSetPositionSql, {static_cast<double>(k), items[k].id}));
  }
  return true;
}

StoreResult<void> delete_schedule_item(sqlite3* db, std::string_view item_id) {
  CR_TRY(execute(db, "DELETE FROM schedule_items WHERE id = ?1", {item_id}));
  return {};
}

StoreResult<void> renumber_schedule_items(sqlite3* db, std::string_view schedule_id) {
  CR_ASSIGN(std::vector<ScheduleItem> items, list_schedule_items(db, schedule_id));
  for (std::size_t k = 0; k < items.size(); ++k) {
    auto want = static_cast<double>(k);
    // Skips rows that already hold their index, so only items after a gap are written: after
    // deleting b from positions 0 to 3, only c and d change.
    if (items[k].position == want) continue;
    CR_TRY(execute(db, kSetPositionSql, {want, items[k].id}));
  }
  return {};
}

}  // namespace cr::db
