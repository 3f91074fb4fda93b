/*
 * Guards the file names the media commands build from ids and stored paths. is_safe_file_id limits
 * an id to one file name, thumbnail_file places it under thumbnails, and remove_inside deletes
 * only inside a folder.
 */
#include "commands/media_paths.hpp"

#include <string>
#include <system_error>

#include "cr/server/paths.hpp"

namespace cr::desktop {
namespace fs = std::filesystem;

bool is_safe_file_id(std::string_view id) {
  return !id.empty() && id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         id.find("..") == std::string_view::npos;
}

fs::path thumbnail_file(const fs::path& media_folder, std::string_view id) {
  return media_folder / "thumbnails" / (std::string(id) + ".png");
}

void remove_inside(const fs::path& folder, const fs::path& file) {
  std::error_code ec;
  if (!server::is_inside_folder(folder, file)) return;
  if (fs::symlink_status(file, ec).type() == fs::file_type::directory) return;
  fs::remove(file, ec);
}

}  // namespace cr::desktop
