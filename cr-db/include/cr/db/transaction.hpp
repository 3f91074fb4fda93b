#pragma once
// Work that is stored whole or not at all.
#include <sqlite3.h>

#include <functional>

#include "cr/db/store_error.hpp"

namespace cr::db {

// BEGIN, the work, COMMIT. A failure of the work or of the commit rolls back
// (the rollback's own failure is not reported) and is given back, so no
// transaction is left open.
StoreResult<void> in_transaction(sqlite3* db, const std::function<StoreResult<void>()>& work);

}  // namespace cr::db
