/*
 * Exercises the schedule repository against the StoreTest fixture's database, seeding rows with
 * raw SQL so each test controls ids, timestamps and positions. The helpers wrap that seeding and
 * reading. item_ids also checks that positions run 0, 1, 2 with no gaps, so every test that reads
 * through it asserts a full renumbering as well as an order. The death test installs a printing
 * handler so the panic message of the index helpers can be matched.
 */
#include "cr/db/repos/schedules.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>

#include "cr/common/panic.hpp"
#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

class Schedules : public cr::testing::StoreTest {
 protected:
  void add_schedule(const std::string& id, const std::string& updated_at) {
    ASSERT_TRUE(execute(db(),
                        "INSERT INTO schedules (id, name, created_at, updated_at) VALUES (?1, ?1, "
                        "'2026-01-01T00:00:00.000Z', ?2)",
                        {id, updated_at}));
  }
  void add_item(const std::string& id, const std::string& schedule_id, double position) {
    ASSERT_TRUE(execute(db(), "INSERT INTO schedule_items (id, schedule_id, position) VALUES (?1, ?2, ?3)",
                        {id, schedule_id, position}));
  }
  // The table name is pasted into the SQL, so callers pass only fixed table names.
  std::int64_t count(const std::string& table) {
    auto st = query(db(), "SELECT count(*) FROM " + table);
    EXPECT_TRUE(st && *st->step());
    return *st->row().i64(0);
  }
  std::vector<std::string> item_ids(const std::string& schedule_id) {
    auto items = list_schedule_items(db(), schedule_id);
    EXPECT_TRUE(items) << items.error().message;
    std::vector<std::string> ids;
    for (std::size_t k = 0; k < items->size(); ++k) {
      // Exact equality works because the repository writes positions as whole numbers converted to
      // double.
      EXPECT_EQ((*items)[k].position, static_cast<double>(k));
      ids.push_back((*items)[k].id);
    }
    return ids;
  }
};

TEST_F(Schedules, EmptyTableCreatesOneUntitledServiceAndThenReturnsIt) {
  auto first = get_latest_or_create_schedule(db());
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_EQ(first->name, "Untitled Service");
  // Both timestamps come from the single clock reading taken on the create path.
  EXPECT_EQ(first->created_at, first->updated_at);
  // Timestamps carry milliseconds and a Z suffix.
  EXPECT_TRUE(std::regex_match(first->created_at, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << first->created_at;
  EXPECT_EQ(schedule_to_json(*first)["scheduledFor"], nullptr);

  // The second call must find the row made by the first instead of creating another.
  auto second = get_latest_or_create_schedule(db());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, first->id);
  EXPECT_EQ(count("schedules"), 1);
}

TEST_F(Schedules, TouchedScheduleComesFirstAndIsTheLatest) {
  add_schedule("old", "2026-01-01T09:00:00.000Z");
  add_schedule("new", "2026-02-01T09:00:00.000Z");
  auto before = list_schedules(db());
  ASSERT_TRUE(before);
  ASSERT_EQ(before->size(), 2u);
  EXPECT_EQ((*before)[0].id, "new");

  ASSERT_TRUE(touch_schedule(db(), "old"));
  // Touching a schedule that does not exist succeeds and changes nothing.
  ASSERT_TRUE(touch_schedule(db(), "no-such-schedule"));
  auto after = list_schedules(db());
  ASSERT_TRUE(after);
  EXPECT_EQ((*after)[0].id, "old");
  auto latest = get_latest_or_create_schedule(db());
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->id, "old");
  EXPECT_EQ(count("schedules"), 2);
}

TEST_F(Schedules, UnreadableLatestRowIsReportedNotReplaced) {
  // The name column holds a blob, which the text reader refuses.
  ASSERT_TRUE(execute(db(), "INSERT INTO schedules (id, name, created_at, updated_at) "
                            "VALUES ('s', X'41', '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"));
  auto latest = get_latest_or_create_schedule(db());
  ASSERT_FALSE(latest);
  EXPECT_EQ(latest.error().message, "Invalid column type Blob at index: 1, name: name");
  // The failed read must not be taken for an empty table, so no second schedule appears.
  EXPECT_EQ(count("schedules"), 1);
}

TEST_F(Schedules, JsonKeysInRecordOrderWithNulls) {
  // Fields are in declaration order: id, name, scheduled_for, notes, created_at, updated_at.
  Schedule s{"i", "Sunday", std::nullopt, "bring keys", "2026-01-01T00:00:00.000Z", "2026-01-02T00:00:00.000Z"};
  EXPECT_EQ(dump_json(schedule_to_json(s)),
            R"({"id":"i","name":"Sunday","scheduledFor":null,"notes":"bring keys",)"
            R"("createdAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-02T00:00:00.000Z"})");
}

TEST_F(Schedules, ItemReaderWidensIntegersAndRefusesText) {
  add_schedule("s", "2026-01-01T00:00:00.000Z");
  ASSERT_TRUE(execute(db(), "INSERT INTO schedule_items (id, schedule_id, presentation_id, position, notes) "
                            "VALUES ('a', 's', NULL, 2, 'n')"));
  auto items = list_schedule_items(db(), "s");
  ASSERT_TRUE(items) << items.error().message;
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0].position, 2.0);
  EXPECT_FALSE((*items)[0].presentation_id);
  EXPECT_EQ((*items)[0].notes, "n");

  // Text in position makes the real reader fail the whole list.
  ASSERT_TRUE(execute(db(), "UPDATE schedule_items SET position = 'top'"));
  auto bad = list_schedule_items(db(), "s");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "Invalid column type Text at index: 3, name: position");
}

TEST_F(Schedules, MoveClampsTheTargetAndRenumbers) {
  struct Case {
    std::string item;
    std::int64_t index;
    std::vector<std::string> order;
  };
  // Each case starts from a, b, c. For example, b to -5 clamps to 0 and gives b, a, c. Moving b to
  // 1 removes it and reinserts it at the same place, so the order stays and the positions are
  // rewritten.
  const std::vector<Case> cases = {
      {"a", 2, {"b", "c", "a"}},  {"c", 0, {"c", "a", "b"}},     {"b", -5, {"b", "a", "c"}},
      {"a", 999, {"b", "c", "a"}}, {"b", 1, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item + " -> " + std::to_string(c.index));
    ASSERT_TRUE(execute(db(), "DELETE FROM schedule_items"));
    // Gapped positions: a move writes 0, 1, 2 whatever was there.
    add_item("a", "s", 0.5);
    add_item("b", "s", 3);
    add_item("c", "s", 7.25);
    // An item of another schedule, which must keep both its place and its position.
    add_item("x", "other", 0);
    auto moved = move_schedule_item(db(), "s", c.item, c.index);
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_TRUE(*moved);
    EXPECT_EQ(item_ids("s"), c.order);
    EXPECT_EQ(item_ids("other"), std::vector<std::string>{"x"});
  }
}

TEST_F(Schedules, MoveOfTheOnlyItemOrOfAStrangerItem) {
  add_item("only", "s", 4);
  // With one item, last is 0, so every index clamps to 0.
  for (std::int64_t index : {-1, 0, 1, 50}) {
    ASSERT_TRUE(move_schedule_item(db(), "s", "only", index));
    EXPECT_EQ(item_ids("s"), std::vector<std::string>{"only"});
  }
  add_item("x", "other", 9);
  // x belongs to another schedule, so the move reports false and leaves x's position of 9
  // unwritten.
  auto moved = move_schedule_item(db(), "s", "x", 0);
  ASSERT_TRUE(moved);
  EXPECT_FALSE(*moved);
  auto other = list_schedule_items(db(), "other");
  ASSERT_TRUE(other);
  EXPECT_EQ((*other)[0].position, 9.0);
}

// Stands in for the program's fatal-error handler.
void marked_panic(std::string_view message, const std::source_location&) {
  // Prints a fixed prefix before aborting, so EXPECT_DEATH can tell this handler's output from any
  // other death.
  std::fprintf(stderr, "handler: %.*s\n", static_cast<int>(message.size()), message.data());
  std::abort();
}

TEST(SchedulesDeathTest, AnIndexOutsideTheListGoesToThePanicHandler) {
  // Holds two default-constructed items; removing at 2 and inserting at 3 both fall outside the
  // allowed range.
  std::vector<ScheduleItem> items(2);
  // The handler is set inside the death statement so that it is installed in the process that
  // dies.
  EXPECT_DEATH(
      {
        set_panic_handler(marked_panic);
        remove_schedule_item_at(items, 2);
      },
      "handler: remove_schedule_item_at: index 2 outside a list of 2");
  EXPECT_DEATH(
      {
        set_panic_handler(marked_panic);
        insert_schedule_item_at(items, 3, ScheduleItem{});
      },
      "handler: insert_schedule_item_at: index 3 outside a list of 2");
}

TEST_F(Schedules, RemovalRenumbersOnlyTheItemsThatMoved) {
  add_item("a", "s", 0);
  add_item("b", "s", 1);
  add_item("c", "s", 2);
  add_item("d", "s", 3);
  ASSERT_TRUE(delete_schedule_item(db(), "b"));
  // sqlite3_total_changes counts rows changed on the connection, so the difference is the number
  // of rows renumber wrote.
  int before = sqlite3_total_changes(db());
  ASSERT_TRUE(renumber_schedule_items(db(), "s"));
  // After deleting b the positions are 0, 2, 3; only c and d move, to 1 and 2.
  EXPECT_EQ(sqlite3_total_changes(db()) - before, 2);
  EXPECT_EQ(item_ids("s"), (std::vector<std::string>{"a", "c", "d"}));
}

}  // namespace
}  // namespace cr::db
