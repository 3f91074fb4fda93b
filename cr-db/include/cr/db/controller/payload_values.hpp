#pragma once
// Reading values out of presentation payloads: a value of another JSON kind
// counts as absent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/json.hpp"

namespace cr::db {

std::optional<std::string> payload_text(const Json& payload, std::string_view key);
// A whole number within signed 64 bits.
std::optional<std::int64_t> payload_int(const Json& payload, std::string_view key);
// JSON truth: absent and null false, numbers unless 0, texts unless empty,
// arrays and objects true.
bool payload_truthy(const Json& payload, std::string_view key);

// The string elements of a JSON array in order; other kinds and non-arrays give nothing.
std::vector<std::string> collect_string_values(const Json& values);

// "cover", "contain" or "tile" as given; otherwise "contain" for images and
// "cover" for anything else.
std::string normalize_media_fill(const std::optional<std::string>& fill, std::string_view media_type);

}  // namespace cr::db
