#pragma once
// File names the media commands make from identifiers and stored paths.
#include <filesystem>
#include <string_view>

namespace cr::desktop {

// An identifier usable as one file name: not empty, no "/" or "\", no "..",
// no NUL.
bool is_safe_file_id(std::string_view id);

// The thumbnail of an asset: "{media}/thumbnails/{id}.png". Only for safe ids.
std::filesystem::path thumbnail_file(const std::filesystem::path& media_folder, std::string_view id);

// Removes a file or link that lies inside `folder` once resolved; anything
// else (outside it, the folder itself, a folder) stays. Failures are ignored.
void remove_inside(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace cr::desktop
