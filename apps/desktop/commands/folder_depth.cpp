/*
 * Counts the levels above a new sermon folder by following parent links through the store,
 * stopping at a limit.
 */
#include "commands/folder_depth.hpp"

#include <optional>
#include <string>

namespace cr::desktop {

db::StoreResult<std::int64_t> folder_chain_length(sqlite3* db, const db::SermonFolder& parent, std::int64_t limit) {
  std::int64_t count = 1;
  std::optional<std::string> link = parent.parent_id;
  // With limit 3 and a deeper chain, two lookups run and 3 is returned.
  while (link && count < limit) {
    ++count;
    CR_ASSIGN(std::optional<db::SermonFolder> folder, db::get_sermon_folder(db, *link));
    if (!folder) break;
    link = std::move(folder->parent_id);
  }
  return count;
}

}  // namespace cr::desktop
