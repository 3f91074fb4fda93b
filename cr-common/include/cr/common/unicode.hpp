#pragma once
#include <string_view>

namespace cr {

// Unicode White_Space property.
bool is_unicode_white_space(char32_t c);

// The text without leading and trailing Unicode white space. Invalid UTF-8 is
// never white space, so it is kept.
std::string_view trim_unicode_white_space(std::string_view s);

}  // namespace cr
