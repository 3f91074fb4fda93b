#pragma once
// How deep a new sermon folder would sit under a parent.
#include <sqlite3.h>

#include <cstdint>

#include "cr/db/repos/folders.hpp"
#include "cr/db/store_error.hpp"

namespace cr::desktop {

// The deepest level a sermon folder may sit at (a top-level folder is level 1).
inline constexpr std::int64_t kMaxFolderLevels = 3;

// The number of folders in the chain from `parent` up to the top, counting
// the parent itself. A link to a folder that no longer exists counts as one
// level and ends the chain. The walk stops once the count reaches `limit`, so
// a chain of parents that loops back on itself ends too.
db::StoreResult<std::int64_t> folder_chain_length(sqlite3* db, const db::SermonFolder& parent, std::int64_t limit);

}  // namespace cr::desktop
