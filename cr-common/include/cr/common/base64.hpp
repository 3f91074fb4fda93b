#pragma once
// Standard Base64 (the "+" and "/" alphabet) with the padding required.
#include <string>
#include <string_view>

#include "cr/common/expected.hpp"

namespace cr {

// Strict: no white space, "=" only as the last one or two characters of a
// length that is a multiple of four, and no bits set past the data in the
// last character. The error names the first fault and its byte offset.
Expected<std::string, std::string> decode_base64(std::string_view text);

}  // namespace cr
