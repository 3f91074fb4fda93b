/*
 * Checks the sermon folder reads against a fixture store: reading one folder, reading all of them,
 * JSON output with a null parent, and a row whose name is not text.
 */
#include "cr/db/repos/folders.hpp"

#include <gtest/gtest.h>

#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

class Folders : public cr::testing::StoreTest {
 protected:
  // Fills created_at with the fixed text 'c', and binds an empty parent as NULL.
  void add(const std::string& id, const std::string& name, std::optional<std::string> parent) {
    ASSERT_TRUE(execute(db(), "INSERT INTO sermon_folders (id, name, parent_id, created_at) VALUES (?1, ?2, ?3, 'c')",
                        {id, name, parent}));
  }
};

TEST_F(Folders, ReadsOneOrAllInRowOrder) {
  add("z", "Zechariah", std::nullopt);
  add("a", "Advent", "z");
  auto one = get_sermon_folder(db(), "a");
  ASSERT_TRUE(one && *one);
  EXPECT_EQ(dump_json(sermon_folder_to_json(**one)), R"({"id":"a","name":"Advent","parentId":"z","createdAt":"c"})");
  // An unknown id is a successful read that holds no folder, not an error.
  auto none = get_sermon_folder(db(), "nope");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);

  auto all = list_sermon_folders(db());
  ASSERT_TRUE(all) << all.error().message;
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].id, "z");
  EXPECT_FALSE((*all)[0].parent_id);
  EXPECT_EQ(dump_json(sermon_folder_to_json((*all)[0])), R"({"id":"z","name":"Zechariah","parentId":null,"createdAt":"c"})");
}

TEST_F(Folders, AFolderWithANumberForANameFailsTheRead) {
  // X'01' stores a blob, which row.text rejects, so listing fails with a message that names the
  // column and its index.
  ASSERT_TRUE(execute(db(), "INSERT INTO sermon_folders (id, name, created_at) VALUES ('f', X'01', 'c')"));
  auto all = list_sermon_folders(db());
  ASSERT_FALSE(all);
  EXPECT_EQ(all.error().message, "Invalid column type Blob at index: 1, name: name");
}

}  // namespace
}  // namespace cr::db
