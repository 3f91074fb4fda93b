/*
 * Wraps text in % for a contains match, backslash-escaping %, _ and backslash.
 */
#include "cr/db/like_pattern.hpp"

namespace cr::db {

std::string like_contains_pattern(std::string_view text) {
  std::string out = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  out += '%';
  return out;
}

}  // namespace cr::db
