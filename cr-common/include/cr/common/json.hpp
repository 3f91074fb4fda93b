#pragma once
// One strict JSON reader and one ordered compact writer for the whole program.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cr/common/expected.hpp"

namespace cr {

// Objects keep their keys in insertion order.
using Json = nlohmann::ordered_json;

struct JsonParseOptions {
  bool allow_duplicate_keys = false;  // when allowed, the last value of a key counts
  int max_depth = 0;                  // nesting levels of arrays and objects; 0: no limit
};

// Exactly one JSON value, with only space, tab, line feed and carriage return
// around it. Integers are kept as signed 64-bit values; an integer beyond that
// range and any number with a fraction or exponent become floating point, so
// `json_int` refuses them. Duplicate keys are refused unless allowed.
Expected<Json, std::string> parse_json_strict(std::string_view text, JsonParseOptions options = {});

// Compact text; invalid UTF-8 in strings is replaced, never thrown on.
std::string dump_json(const Json& value);

// A JSON integer within signed 64 bits; none for anything else (4319.0, "4", null).
std::optional<std::int64_t> json_int(const Json& value);

// An array whose every element is a string; none for anything else.
std::optional<std::vector<std::string>> json_string_list(const Json& value);

// Null gives none; a non-null value is wrapped.
template <class T>
Json json_opt(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}

}  // namespace cr
