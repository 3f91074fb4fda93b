#pragma once
// The four steps of seeding, in the order seed_store runs them.
#include <sqlite3.h>

#include <filesystem>

#include "cr/db/store_error.hpp"

namespace cr::db::seed {

// Copies every translation of the seed that the store lacks, all or nothing.
StoreResult<void> copy_missing_bibles(sqlite3* db, const std::filesystem::path& bible_seed);
// Copies the manifest entries not seeded yet into the media folder and the media table.
StoreResult<void> copy_seed_media(sqlite3* db, const std::filesystem::path& media_dir,
                                  const std::filesystem::path& media_seed_dir);
// Gives each built-in theme its seeded background, once.
StoreResult<void> apply_theme_backgrounds(sqlite3* db);
// Sets the default theme of scripture and sermons, once each.
StoreResult<void> apply_theme_type_defaults(sqlite3* db);

}  // namespace cr::db::seed
