/*
 * Percent-encodes one form value byte by byte.
 */
#include "lyrics/form_encode.hpp"

namespace cr::desktop {

std::string form_encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (char ch : value) {
    // Read as unsigned, so bytes above 0x7F are not negative and index kHex within range.
    auto b = static_cast<unsigned char>(ch);
    bool kept = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                b == '*' || b == '-' || b == '.' || b == '_';
    if (kept) {
      out += ch;
    } else if (b == ' ') {
      out += '+';
    } else {
      out += '%';
      // High nibble, then low: 0xC3 gives "%C3" and '+' (0x2B) gives "%2B".
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

}  // namespace cr::desktop
