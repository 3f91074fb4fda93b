#pragma once
#include <filesystem>
#include <string>

#include "cr/db/connection.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

// Opens the database file, sets its pragmas, applies the migration scripts of
// `migrations_dir` and creates the full-text verse table.
StoreResult<Connection> open_store(const std::filesystem::path& db_file,
                                   const std::filesystem::path& migrations_dir);

// Opens a connection to an existing or new store file (sqlite3_open_v2 flags) with the
// store's connection settings: extended result codes, a 5 s busy timeout,
// synchronous NORMAL and foreign keys on.
StoreResult<Connection> connect_store_file(const std::string& path, int open_flags);

// Applies, in byte-wise file-name order, every "*.sql" script of the folder
// that schema_migrations does not list yet, each in its own transaction.
StoreResult<void> run_migrations(sqlite3* db, const std::filesystem::path& migrations_dir);

}  // namespace cr::db
