#pragma once
// Turning request paths and stored paths into file-system paths, safely.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cr::server {

// 0-15 for a hexadecimal digit of either case, -1 for anything else.
int hex_digit_value(char c);

// `text` joined onto `base` as a path; an absolute text replaces the base.
std::filesystem::path join_path(const std::filesystem::path& base, std::string_view text);

// Strict percent-decoding of a URL path: none when an escape is cut or not
// hexadecimal, when the result holds a NUL, or when it is not valid UTF-8.
std::optional<std::string> percent_decode_path(std::string_view text);

// A request path (leading "/" optional, still percent-encoded) as a path
// relative to a served folder: "." and empty components are skipped; "..",
// a backslash, a drive prefix or a path that does not decode gives none.
std::optional<std::filesystem::path> relative_request_path(std::string_view request_path);

// True when `file` lies inside `folder` once both are resolved (links
// followed); a file that does not exist is judged by its resolved parent.
bool is_inside_folder(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace cr::server
