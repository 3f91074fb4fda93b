/*
 * Runs the seeding phases on a store in a fixed order: bible translations, then media, then the
 * two theme defaults. A seed is only used when its path is given and the file system can report on
 * it, and the media seed also needs its manifest.json. The theme phases always run, and the first
 * failing phase ends the run.
 */
#include <system_error>

#include "cr/db/seed.hpp"
#include "seed/phases.hpp"

namespace cr::db {
namespace fs = std::filesystem;
namespace {

// True when the file system can report on the path.
bool can_stat(const fs::path& p) {
  std::error_code ec;
  // A path counts only when it is neither reported as not found nor answered with an error.
  return fs::status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

StoreResult<void> seed_store(sqlite3* db, const std::optional<fs::path>& bible_seed, const fs::path& media_dir,
                             const std::optional<fs::path>& media_seed_dir) {
  if (bible_seed && can_stat(*bible_seed)) CR_TRY(seed::copy_missing_bibles(db, *bible_seed));
  if (media_seed_dir && can_stat(*media_seed_dir) && can_stat(*media_seed_dir / "manifest.json"))
    CR_TRY(seed::copy_seed_media(db, media_dir, *media_seed_dir));
  CR_TRY(seed::apply_theme_backgrounds(db));
  return seed::apply_theme_type_defaults(db);
}

}  // namespace cr::db
