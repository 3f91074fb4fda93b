/*
 * Decodes strict Base64 by shifting six bits per character into a small accumulator and writing a
 * byte whenever eight or more bits are held. Padding is measured from the end before the loop, so
 * the loop sees only data characters, and an '=' among them fails as an invalid character.
 */
#include "cr/common/base64.hpp"

#include <cstdint>

namespace cr {
namespace {

// Gives -1 for everything outside the alphabet, including '=', white space, '-' and '_'.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

Unexpected<std::string> fault(std::string_view what, std::size_t offset) {
  return unexpected(std::string(what) + " at offset " + std::to_string(offset));
}

}  // namespace

Expected<std::string, std::string> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return unexpected("Base64 text length " + std::to_string(text.size()) +
                                              " is not a multiple of 4");
  std::size_t padding = 0;
  // A non-empty text here has at least four characters, so text[size-2] exists. For "Zg==",
  // padding is 2 and data_end is 2.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t data_end = text.size() - padding;

  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int nbits = 0;
  for (std::size_t i = 0; i < data_end; ++i) {
    const int v = sextet(text[i]);
    if (v < 0) return fault("invalid Base64 character", i);
    // At most 14 bits are ever needed, so masking to 16 bits drops only bytes already written.
    bits = ((bits << 6) | static_cast<std::uint32_t>(v)) & 0xFFFFu;
    nbits += 6;
    // For "Zg": 'Z' adds 25 (6 bits). 'g' adds 32, reaching 12 bits, so 0x66 ('f') is written and
    // 4 zero bits are left.
    if (nbits >= 8) {
      nbits -= 8;
      out += static_cast<char>((bits >> nbits) & 0xFF);
    }
  }
  // Two or four bits left over must be zero.
  if ((bits & ((1u << nbits) - 1)) != 0) return fault("stray bits in the last Base64 character", data_end - 1);
  return out;
}

}  // namespace cr
