#pragma once
// Service line-ups (schedules) and their entries (schedule items).
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

struct Schedule {
  std::string id;
  std::string name;
  std::optional<std::string> scheduled_for;
  std::optional<std::string> notes;
  std::string created_at;
  std::string updated_at;
};

struct ScheduleItem {
  std::string id;
  std::string schedule_id;
  std::optional<std::string> presentation_id;
  double position = 0;
  std::optional<std::string> label_override;
  std::optional<std::string> theme_override_id;
  std::optional<std::string> notes;
};

Json schedule_to_json(const Schedule& s);

// Row readers, by column name.
StoreResult<Schedule> schedule_from_row(const Row& row);
StoreResult<ScheduleItem> next_schedule_item_row(const Row& row);

// Most recently updated first.
StoreResult<std::vector<Schedule>> list_schedules(sqlite3* db);
StoreResult<std::optional<Schedule>> get_schedule(sqlite3* db, std::string_view id);
// Sets updated_at to now; an unknown id is no error.
StoreResult<void> touch_schedule(sqlite3* db, std::string_view id);
// The most recently updated schedule; "Untitled Service" is created only when
// there is none, and any other read failure is returned.
StoreResult<Schedule> get_latest_or_create_schedule(sqlite3* db);

// The schedule's items by ascending position.
StoreResult<std::vector<ScheduleItem>> list_schedule_items(sqlite3* db, std::string_view schedule_id);

// List edits behind a move; an index outside the list aborts the process.
ScheduleItem remove_schedule_item_at(std::vector<ScheduleItem>& items, std::size_t index);
void insert_schedule_item_at(std::vector<ScheduleItem>& items, std::size_t index, ScheduleItem item);

// Moves the item to `new_index` (clamped to the list) and writes every item's
// position as its new index. False, with nothing written, when the schedule
// has no such item.
StoreResult<bool> move_schedule_item(sqlite3* db, std::string_view schedule_id, std::string_view item_id,
                                     std::int64_t new_index);
// Deletes the item from whichever schedule holds it.
StoreResult<void> delete_schedule_item(sqlite3* db, std::string_view item_id);
// Writes 0, 1, 2 ... in position order, only where the stored position differs.
StoreResult<void> renumber_schedule_items(sqlite3* db, std::string_view schedule_id);

}  // namespace cr::db
