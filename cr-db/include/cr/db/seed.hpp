#pragma once
// Copies the content shipped with the program into the store: the bible seed,
// the media seed, the built-in themes' backgrounds and the default themes.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

// One media file of the seed, as "manifest.json" lists it.
struct ManifestEntry {
  std::string id;
  std::string file_name;
  std::string storage_path;
  std::string media_type;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::optional<double> duration_s;
  std::int64_t size_bytes = 0;
  std::optional<std::string> role;
  bool operator==(const ManifestEntry&) const = default;
};

// The manifest text: a JSON array of entries. A missing or mistyped field, a
// key given twice, or a path that would leave its folder fails the whole list
// with a message that names the entry and the field.
Expected<std::vector<ManifestEntry>, std::string> parse_manifest(std::string_view text);

// One byte of a file URI path: ASCII letters, digits and - . / : _ ~ stay,
// every other byte becomes "%" and two upper-case hexadecimal digits.
std::string percent_encode_byte(unsigned char byte);
// The whole path, byte by byte.
std::string percent_encode_path(std::string_view path);

// Copies one file, replacing what is at the destination.
StoreResult<void> copy_seed_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Runs the four phases in order; a second run with the same seeds writes nothing.
// A seed that is not given is skipped.
StoreResult<void> seed_store(sqlite3* db, const std::optional<std::filesystem::path>& bible_seed,
                             const std::filesystem::path& media_dir,
                             const std::optional<std::filesystem::path>& media_seed_dir);

}  // namespace cr::db
