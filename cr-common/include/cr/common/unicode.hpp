#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace cr {

// Unicode White_Space property.
bool is_unicode_white_space(char32_t c);

// The text without leading and trailing Unicode white space. Invalid UTF-8 is
// never white space, so it is kept.
std::string_view trim_unicode_white_space(std::string_view s);

// Number of Unicode scalar values; each byte of invalid UTF-8 counts as one.
std::size_t count_scalar_values(std::string_view s);

// The words of the text: the runs between Unicode white space, empty runs dropped.
std::vector<std::string_view> split_unicode_white_space(std::string_view s);

// Length of the well-formed UTF-8 sequence that starts at s[i] (1 for ASCII),
// 0 when none starts there (stray, cut, overlong, surrogate, past U+10FFFF).
std::size_t utf8_sequence_length(std::string_view s, std::size_t i);

bool is_valid_utf8(std::string_view s);

}  // namespace cr
