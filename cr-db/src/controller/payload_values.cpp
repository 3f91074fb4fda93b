/*
 * Reads loosely typed fields from JSON payloads without throwing. Each reader checks the value's
 * kind before it converts, and answers with nullopt, false or an empty list when the payload is
 * not an object or array, or the field has another kind.
 */
#include "cr/db/controller/payload_values.hpp"

namespace cr::db {

std::string normalize_media_fill(const std::optional<std::string>& fill, std::string_view media_type) {
  // Only the three exact lowercase values pass, so "Cover" or "" fall back to the media-type
  // default.
  if (fill && (*fill == "cover" || *fill == "contain" || *fill == "tile")) return *fill;
  return media_type == "image" ? "contain" : "cover";
}

std::vector<std::string> collect_string_values(const Json& values) {
  std::vector<std::string> out;
  if (!values.is_array()) return out;
  for (const Json& v : values)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

std::optional<std::string> payload_text(const Json& payload, std::string_view key) {
  if (!payload.is_object()) return std::nullopt;
  auto it = payload.find(key);
  if (it == payload.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool payload_truthy(const Json& payload, std::string_view key) {
  if (!payload.is_object()) return false;
  auto it = payload.find(key);
  if (it == payload.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  // Numbers compare as doubles, so 0 and 0.0 are false and -0.5 is true.
  if (it->is_number()) return it->get<double>() != 0.0;
  if (it->is_string()) return !it->get<std::string>().empty();
  // Arrays and objects count as true, even when empty.
  return true;
}

std::optional<std::int64_t> payload_int(const Json& payload, std::string_view key) {
  if (!payload.is_object()) return std::nullopt;
  auto it = payload.find(key);
  if (it == payload.end()) return std::nullopt;
  return json_int(*it);
}

}  // namespace cr::db
