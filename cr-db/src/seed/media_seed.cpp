/*
 * Copies the bundled media listed in a seed folder's manifest into the media folder and the
 * media_assets table, once per id. copy_seed_media parses the whole manifest before touching the
 * disk and then creates the media and thumbnails folders. For each entry, copy_entry copies the
 * file and the id.png thumbnail before inserting the row. The ids already done live in the
 * seededMediaIds setting, which is read once and written once at the end. A failure part way
 * therefore leaves that setting unchanged, and the next start redoes every entry not yet listed.
 */
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "cr/db/repos/media.hpp"
#include "cr/db/seed.hpp"
#include "cr/db/settings.hpp"
#include "seed/phases.hpp"

namespace cr::db::seed {
namespace fs = std::filesystem;
namespace {

// Setting key whose value is the list of manifest ids already copied.
constexpr std::string_view kSeededKey = "seededMediaIds";

StoreResult<std::string> read_text_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return wrapped_error(std::system_category().message(errno));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return wrapped_error(std::system_category().message(errno));
  return text;
}

StoreResult<void> create_folder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return wrapped_error(ec.message());
  return {};
}

StoreResult<void> copy_entry(sqlite3* db, const ManifestEntry& e, const fs::path& media_dir,
                             const fs::path& seed_dir) {
  // Both files are copied before the row is inserted, so a failed copy leaves no row pointing at
  // an absent file; copies overwrite, so redoing an entry just rewrites its files.
  CR_TRY(copy_seed_file(seed_dir / "files" / e.storage_path, media_dir / e.storage_path));
  auto thumb = e.id + ".png";
  CR_TRY(copy_seed_file(seed_dir / "thumbnails" / thumb, media_dir / "thumbnails" / thumb));
  // A start that failed after this insert but before the list below was
  // written left the row behind; the next start must not insert it twice.
  CR_ASSIGN(auto existing, get_media_asset(db, e.id));
  if (!existing)
    CR_TRY(insert_media_asset(db, NewMediaAsset{.id = e.id,
                                                .file_name = e.file_name,
                                                .path = e.storage_path,
                                                .media_type = e.media_type,
                                                .duration_s = e.duration_s,
                                                .width = e.width,
                                                .height = e.height,
                                                .size_bytes = e.size_bytes,
                                                .has_thumbnail = true,
                                                .is_bundled = true}));
  // The logo setting is only written while it reads as absent, so a logo chosen by the operator is
  // kept.
  if (e.role == "logo" && !get_setting_opt_string(db, "logoMediaId", std::nullopt))
    CR_TRY(set_setting_string(db, "logoMediaId", e.id));
  return {};
}

}  // namespace

StoreResult<void> copy_seed_media(sqlite3* db, const fs::path& media_dir, const fs::path& media_seed_dir) {
  CR_ASSIGN(auto text, read_text_file(media_seed_dir / "manifest.json"));
  auto manifest = parse_manifest(text);
  if (!manifest) return wrapped_error(manifest.error());
  CR_TRY(create_folder(media_dir));
  CR_TRY(create_folder(media_dir / "thumbnails"));
  auto list = get_setting_string_list(db, kSeededKey, {});
  // A sorted set: the stored list comes out in id order, and an id listed twice in the manifest is
  // copied only once.
  std::set<std::string> seeded(list.begin(), list.end());
  bool changed = false;
  for (const auto& entry : *manifest) {
    // A listed id is skipped even if its row or files have since been removed, so the operator's
    // deletions stay deleted.
    if (seeded.contains(entry.id)) continue;
    CR_TRY(copy_entry(db, entry, media_dir, media_seed_dir));
    seeded.insert(entry.id);
    changed = true;
  }
  // Written only when something was copied, so a start with nothing new leaves the setting
  // untouched.
  if (changed) CR_TRY(set_setting_string_list(db, kSeededKey, {seeded.begin(), seeded.end()}));
  return {};
}

}  // namespace cr::db::seed
