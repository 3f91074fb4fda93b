/*
 * Runs work between BEGIN and COMMIT and returns the first failure, rolling back after a failed
 * work or commit.
 */
#include "cr/db/transaction.hpp"

#include "cr/db/statement.hpp"

namespace cr::db {

StoreResult<void> in_transaction(sqlite3* db, const std::function<StoreResult<void>()>& work) {
  CR_TRY(execute_batch(db, "BEGIN"));
  auto done = work();
  if (done) done = execute_batch(db, "COMMIT");
  // Skipped when SQLite has already left the transaction by itself.
  if (!done && !sqlite3_get_autocommit(db)) (void)execute_batch(db, "ROLLBACK");
  return done;
}

}  // namespace cr::db
