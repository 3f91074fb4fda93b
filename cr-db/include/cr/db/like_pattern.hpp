#pragma once
#include <string>
#include <string_view>

namespace cr::db {

// A LIKE pattern matching any text that contains `text` literally: "%", "_"
// and "\" are escaped with "\", so the statement must say ESCAPE '\'.
std::string like_contains_pattern(std::string_view text);

}  // namespace cr::db
