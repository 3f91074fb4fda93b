#pragma once
#include <string>
#include <string_view>

namespace cr::desktop {

// application/x-www-form-urlencoded form of one value: ASCII letters, digits and
// "*-._" kept, a blank as "+", every other byte as "%XX" (upper-case hex).
std::string form_encode(std::string_view value);

}  // namespace cr::desktop
