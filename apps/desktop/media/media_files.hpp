#pragma once
// Which picked files the media library takes, and under which names.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cr::desktop {

inline const std::vector<std::string> kImageExtensions = {"png", "jpg", "jpeg", "gif", "webp", "bmp"};
inline const std::vector<std::string> kVideoExtensions = {"mp4", "mov", "webm", "m4v"};

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

inline constexpr std::string_view kImportDialogTitle = "Import media";

// "All media", "Images", "Videos", in that order.
std::vector<FileFilter> import_dialog_filters();

// The text after the last dot of the file name, ASCII letters lower-cased; empty
// without a dot, when the only dot starts the name, or when it is not valid UTF-8.
std::string media_extension(const std::filesystem::path& file);

// "image" or "video" for a lower-case extension of the two lists, none otherwise.
std::optional<std::string> media_type_for_extension(std::string_view extension);

// The name the library shows: the file's own name, or "Untitled" when the path
// has none or it is not valid UTF-8.
std::string media_display_name(const std::filesystem::path& file);

}  // namespace cr::desktop
