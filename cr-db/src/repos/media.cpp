/*
 * Stores and reads media_assets rows: it inserts a NewMediaAsset, reads one asset, reads only its
 * path, or reads all assets newest first, and turns a MediaAsset into JSON. Each read runs a query
 * and maps each row through media_asset_from_row or next_text_row, so a column of the wrong type
 * fails the call. On read, the stored thumbnail path is reduced to a yes/no flag.
 */
#include "cr/db/repos/media.hpp"

#include "cr/common/time.hpp"

namespace cr::db {

Json media_asset_to_json(const MediaAsset& m) {
  Json j = Json::object();
  j["id"] = m.id;
  j["fileName"] = m.file_name;
  j["mediaType"] = m.media_type;
  j["durationS"] = json_opt(m.duration_s);
  j["width"] = json_opt(m.width);
  j["height"] = json_opt(m.height);
  j["sizeBytes"] = json_opt(m.size_bytes);
  j["hasThumbnail"] = m.has_thumbnail;
  j["createdAt"] = m.created_at;
  j["isBundled"] = m.is_bundled;
  return j;
}

StoreResult<MediaAsset> media_asset_from_row(const Row& row) {
  MediaAsset m;
  CR_ASSIGN(m.id, row.text("id"));
  CR_ASSIGN(m.file_name, row.text("file_name"));
  CR_ASSIGN(m.media_type, row.text("media_type"));
  CR_ASSIGN(m.duration_s, row.opt_real("duration_s"));
  CR_ASSIGN(m.width, row.opt_i64("width"));
  CR_ASSIGN(m.height, row.opt_i64("height"));
  CR_ASSIGN(m.size_bytes, row.opt_i64("size_bytes"));
  // Only whether thumbnail_path is non-null reaches the MediaAsset; the path text itself is
  // dropped.
  CR_ASSIGN(std::optional<std::string> thumbnail, row.opt_text("thumbnail_path"));
  m.has_thumbnail = thumbnail.has_value();
  CR_ASSIGN(m.created_at, row.text("created_at"));
  CR_ASSIGN(m.is_bundled, row.flag("is_bundled"));
  return m;
}

// Reads column 0 as text, so it fits any query that selects a single text column.
StoreResult<std::string> next_text_row(const Row& row) { return row.text(0); }

StoreResult<void> insert_media_asset(sqlite3* db, const NewMediaAsset& a) {
  std::optional<std::string> thumbnail;
  // The thumbnail is named after the asset id, so id "img" stores "img.png"; an asset without a
  // thumbnail stores NULL.
  if (a.has_thumbnail) thumbnail = a.id + ".png";
  CR_TRY(execute(db,
                 "INSERT INTO media_assets (id, file_name, path, media_type, duration_s, width, height,\n"
                 "                                   size_bytes, thumbnail_path, created_at, is_bundled)\n"
                 "         VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)",
                 {a.id, a.file_name, a.path, a.media_type, a.duration_s, a.width, a.height, a.size_bytes, thumbnail,
                  now_rfc3339(), a.is_bundled}));
  return {};
}

StoreResult<std::optional<MediaAsset>> get_media_asset(sqlite3* db, std::string_view id) {
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM media_assets WHERE id = ?1", {id}));
  return first_row<MediaAsset>(st, media_asset_from_row);
}

StoreResult<std::optional<std::string>> get_media_path(sqlite3* db, std::string_view id) {
  CR_ASSIGN(Statement st, query(db, "SELECT path FROM media_assets WHERE id = ?1", {id}));
  return first_row<std::string>(st, next_text_row);
}

StoreResult<std::vector<MediaAsset>> list_media_assets(sqlite3* db) {
  // now_rfc3339 writes created_at as text in one fixed form, so sorting the strings in descending
  // order puts newer assets first.
  CR_ASSIGN(Statement st, query(db, "SELECT * FROM media_assets ORDER BY created_at DESC"));
  return collect_rows<MediaAsset>(st, media_asset_from_row);
}

}  // namespace cr::db
