/*
 * Imports media in two phases around the Engine lock. import_media asks the host's dialog for
 * files, then copy_media_files copies each one through copy_one into the media folder with no lock
 * held, and the rows are inserted and the list read back under a single lock. A cancelled or empty
 * pick skips the copies and answers the current list. copy_one picks the type from the extension,
 * names the copy by a fresh id and, for an image, writes a thumbnail. media_list_answer turns a
 * store error into the command's error text.
 */
#include "commands/media_import.hpp"

#include <system_error>

#include "commands/answer.hpp"
#include "cr/common/uuid.hpp"
#include "media/copy_file.hpp"
#include "media/media_files.hpp"
#include "media/thumbnails.hpp"

namespace cr::desktop {
namespace fs = std::filesystem;

namespace {

std::optional<db::NewMediaAsset> copy_one(const fs::path& media_folder, const fs::path& source) {
  const std::string ext = media_extension(source);
  std::optional<std::string> type = media_type_for_extension(ext);
  // An unknown extension is skipped before anything is written.
  if (!type) return std::nullopt;

  db::NewMediaAsset asset;
  asset.id = new_uuid_v4();
  asset.path = asset.id + "." + ext;
  const fs::path copy = media_folder / asset.path;
  if (!copy_to_new_file(source, copy)) return std::nullopt;

  std::error_code ec;
  const std::uintmax_t size = fs::file_size(copy, ec);
  // A size that cannot be read is stored as 0 instead of failing the import.
  asset.size_bytes = ec ? 0 : static_cast<std::int64_t>(size);
  asset.file_name = media_display_name(source);
  asset.media_type = *type;
  if (asset.media_type == "image") {
    // A failed thumbnail keeps the image, without its size.
    asset.has_thumbnail = true;
    if (auto decoded = write_thumbnail(copy, media_folder / "thumbnails" / (asset.id + ".png"))) {
      asset.width = decoded->width;
      asset.height = decoded->height;
    }
  }
  return asset;
}

}  // namespace

std::vector<db::NewMediaAsset> copy_media_files(const fs::path& media_folder, const std::vector<fs::path>& picked,
                                                const BeforeCopy& before_copy) {
  std::error_code ec;
  fs::create_directories(media_folder, ec);
  fs::create_directories(media_folder / "thumbnails", ec);
  std::vector<db::NewMediaAsset> batch;
  for (const fs::path& source : picked) {
    if (before_copy) before_copy(source);
    if (auto asset = copy_one(media_folder, source)) batch.push_back(std::move(*asset));
  }
  return batch;
}

CommandOutcome media_list_answer(db::SharedEngineCell::Guard& guard) {
  auto list = db::list_media_assets(guard.controller().db());
  if (!list) return unexpected(list.error().message);
  return json_list(*list, db::media_asset_to_json);
}

CommandOutcome import_media(db::SharedEngineCell& engine, Host& host, const BeforeCopy& before_copy) {
  CR_ASSIGN(std::optional<std::vector<fs::path>> picked, host.pick_media_files());
  if (!picked || picked->empty()) {
    // The lock is taken here only to read the unchanged list back.
    auto guard = engine.lock();
    return media_list_answer(guard);
  }

  // The folder never changes after start-up; the copies run with the lock free.
  const fs::path media_folder = engine.lock()->media_folder;
  const std::vector<db::NewMediaAsset> batch = copy_media_files(media_folder, *picked, before_copy);

  auto guard = engine.lock();
  // The first insert failure answers its error at once; files already copied stay in the media
  // folder.
  for (const db::NewMediaAsset& asset : batch)
    if (auto r = db::insert_media_asset(guard.controller().db(), asset); !r) return unexpected(r.error().message);
  return media_list_answer(guard);
}

}  // namespace cr::desktop
