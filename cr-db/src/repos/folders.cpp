/*
 * Maps rows of the sermon_folders table to SermonFolder values, and those values to JSON with
 * camelCase keys. Both readers run a query and pass each row to sermon_folder_from_row, so a
 * wrongly typed column in any row turns the whole call into an error.
 */
#include "cr/db/repos/folders.hpp"

namespace cr::db {

Json sermon_folder_to_json(const SermonFolder& f) {
  Json j = Json::object();
  j["id"] = f.id;
  j["name"] = f.name;
  j["parentId"] = json_opt(f.parent_id);
  j["createdAt"] = f.created_at;
  return j;
}

StoreResult<SermonFolder> sermon_folder_from_row(const Row& row) {
  SermonFolder f;
  CR_ASSIGN(f.id, row.text("id"));
  CR_ASSIGN(f.name, row.text("name"));
  CR_ASSIGN(f.parent_id, row.opt_text("parent_id"));
  CR_ASSIGN(f.created_at, row.text("created_at"));
  return f;
}

StoreResult<std::optional<SermonFolder>> get_sermon_folder(sqlite3* db, std::string_view id) {
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM sermon_folders WHERE id = ?1", {id}));
  return first_row<SermonFolder>(st, sermon_folder_from_row);
}

// The query has no ORDER BY, so rows come back in whatever order SQLite scans them.
StoreResult<std::vector<SermonFolder>> list_sermon_folders(sqlite3* db) {
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM sermon_folders"));
  return collect_rows<SermonFolder>(st, sermon_folder_from_row);
}

}  // namespace cr::db
