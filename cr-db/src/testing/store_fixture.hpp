/*
 * Each test gets a fresh TempDir; SetUp opens cantoradiant.db inside it with the scripts from
 * migrations_dir, and stops the test with the error message if opening fails.
 */
#pragma once
// A real store file, migrated with the installed scripts.
#include <gtest/gtest.h>

#include <filesystem>

#include "cr/db/store.hpp"
#include "testing/build_paths.hpp"
#include "testing/temp_dir.hpp"

namespace cr::testing {

inline std::filesystem::path migrations_dir() {
  return source_dir() / "resources" / "drizzle";
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = db::open_store(dir / "cantoradiant.db", migrations_dir());
    ASSERT_TRUE(c) << c.error().message;
    conn = std::move(c).value();
  }
  sqlite3* db() const { return conn.get(); }

  TempDir dir;
  db::Connection conn;
};

}  // namespace cr::testing
