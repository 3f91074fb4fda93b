/*
 * Turns request paths and stored file names into filesystem paths and checks that they stay inside
 * a folder. relative_request_path percent-decodes first and splits on '/' afterwards, so encoded
 * separators and dots are judged in decoded form. It drops empty and "." parts and refuses "..",
 * backslashes and drive prefixes, returning either a relative path or none. is_inside_folder
 * resolves both paths, following any links that exist, before comparing them component by
 * component.
 */
#include "cr/server/paths.hpp"

#include <algorithm>
#include <ranges>

#include "cr/common/unicode.hpp"

namespace cr::server {
namespace fs = std::filesystem;

namespace {

// True for a component that starts with a letter and a colon, such as "C:" or "c:foo".
bool is_drive_prefix(std::string_view component) {
  return component.size() >= 2 && component[1] == ':' &&
         ((component[0] >= 'a' && component[0] <= 'z') || (component[0] >= 'A' && component[0] <= 'Z'));
}

}  // namespace

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An absolute text replaces base entirely, so join_path alone confines nothing.
fs::path join_path(const fs::path& base, std::string_view text) { return base / fs::path(text); }

std::optional<std::string> percent_decode_path(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // A '%' needs two more characters after it. For the text "%4", i is 0 and i+2 is 2, which is
    // not below the size of 2, so decoding fails.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hex_digit_value(text[i + 1]), lo = hex_digit_value(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For example, "%2f" gives 2*16+15 = 47, a '/' that the caller's split then treats as a
    // separator.
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  // A decoded NUL is refused, and so is any byte sequence that is not valid UTF-8.
  if (out.find('\0') != std::string::npos) return std::nullopt;
  if (!is_valid_utf8(out)) return std::nullopt;
  return out;
}

std::optional<fs::path> relative_request_path(std::string_view request_path) {
  auto decoded = percent_decode_path(request_path);
  if (!decoded) return std::nullopt;
  fs::path out;
  for (auto part : std::views::split(std::string_view(*decoded), '/')) {
    const std::string_view component(part.begin(), part.end());
    if (component.empty() || component == ".") continue;
    if (component == ".." || component.find('\\') != std::string_view::npos || is_drive_prefix(component))
      return std::nullopt;
    out /= fs::path(component);
  }
  return out;
}

bool is_inside_folder(const fs::path& folder, const fs::path& file) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path target = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  // Every component of the folder must match, and the file must have at least one more. So the
  // folder itself is not inside, and "media-other" does not match "media" because components are
  // compared whole.
  return r == root.end() && t != target.end();
}

}  // namespace cr::server
