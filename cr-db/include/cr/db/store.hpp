#pragma once
#include <filesystem>

#include "cr/db/connection.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

// Opens the database file, sets its pragmas, applies the migration scripts of
// `migrations_dir` and creates the full-text verse table.
StoreResult<Connection> open_store(const std::filesystem::path& db_file,
                                   const std::filesystem::path& migrations_dir);

// Applies, in byte-wise file-name order, every "*.sql" script of the folder
// that schema_migrations does not list yet, each in its own transaction.
StoreResult<void> run_migrations(sqlite3* db, const std::filesystem::path& migrations_dir);

}  // namespace cr::db
