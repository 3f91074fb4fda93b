#pragma once
// Sermon folders; a folder's parent_id nests it, none at the top level.
#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

struct SermonFolder {
  std::string id;
  std::string name;
  std::optional<std::string> parent_id;
  std::string created_at;
};

Json sermon_folder_to_json(const SermonFolder& f);
// By column name.
StoreResult<SermonFolder> sermon_folder_from_row(const Row& row);

StoreResult<std::optional<SermonFolder>> get_sermon_folder(sqlite3* db, std::string_view id);
// Every folder, in the database's own row order.
StoreResult<std::vector<SermonFolder>> list_sermon_folders(sqlite3* db);

}  // namespace cr::db
