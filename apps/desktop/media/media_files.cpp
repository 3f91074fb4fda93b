/*
 * Derives from a picked file's path what the import dialog and library need: the dialog filters,
 * the lower-cased extension, whether that extension is an image or a video, and the name to show.
 */
#include "media/media_files.hpp"

#include <algorithm>

#include "cr/common/unicode.hpp"

namespace cr::desktop {

std::vector<FileFilter> import_dialog_filters() {
  // Images first, then videos, so "All media" lists both lists in that order.
  std::vector<std::string> all = kImageExtensions;
  all.insert(all.end(), kVideoExtensions.begin(), kVideoExtensions.end());
  return {{"All media", all}, {"Images", kImageExtensions}, {"Videos", kVideoExtensions}};
}

std::string media_extension(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const auto dot = name.rfind('.');
  // A dot at index 0 means a name like ".png" with no extension. For "trailing." the substring
  // after the dot is empty.
  if (dot == std::string::npos || dot == 0) return "";
  std::string ext = name.substr(dot + 1);
  // Checked before lower-casing. Only ASCII A-Z change, so the bytes of multibyte characters stay
  // as they are.
  if (!is_valid_utf8(ext)) return "";
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::optional<std::string> media_type_for_extension(std::string_view extension) {
  auto in = [&](const std::vector<std::string>& list) {
    // Exact comparison, so the caller must pass lower case: "JPG" gives none.
    return std::find(list.begin(), list.end(), extension) != list.end();
  };
  if (in(kImageExtensions)) return "image";
  if (in(kVideoExtensions)) return "video";
  return std::nullopt;
}

std::string media_display_name(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  // A path ending in a slash or naming the root has an empty filename, so it shows as "Untitled".
  if (name.empty() || name == "." || name == ".." || !is_valid_utf8(name)) return "Untitled";
  return name;
}

}  // namespace cr::desktop
