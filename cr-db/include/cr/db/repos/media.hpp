#pragma once
// Imported and seeded media files (images and videos) with their thumbnails.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

// A row as read; the stored path is read alone with get_media_path.
struct MediaAsset {
  std::string id;
  std::string file_name;
  std::string media_type;  // "image" or "video"
  std::optional<double> duration_s;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::optional<std::int64_t> size_bytes;
  bool has_thumbnail = false;
  std::string created_at;
  bool is_bundled = false;
};

struct NewMediaAsset {
  std::string id;
  std::string file_name;
  std::string path;
  std::string media_type;
  std::optional<double> duration_s;
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::optional<std::int64_t> size_bytes;
  bool has_thumbnail = false;
  bool is_bundled = false;
};

Json media_asset_to_json(const MediaAsset& m);
// By column name.
StoreResult<MediaAsset> media_asset_from_row(const Row& row);
// The first column as a required text.
StoreResult<std::string> next_text_row(const Row& row);

// created_at is now; the thumbnail path is the id + ".png" when it has one.
StoreResult<void> insert_media_asset(sqlite3* db, const NewMediaAsset& asset);
StoreResult<std::optional<MediaAsset>> get_media_asset(sqlite3* db, std::string_view id);
StoreResult<std::optional<std::string>> get_media_path(sqlite3* db, std::string_view id);
// Newest first.
StoreResult<std::vector<MediaAsset>> list_media_assets(sqlite3* db);

}  // namespace cr::db
