/*
 * Unicode helpers over UTF-8 held in string_views: a White_Space test, trimming, splitting,
 * counting scalar values and strict validation. decode_at is a lenient decoder that accepts
 * overlong forms, surrogates and values past U+10FFFF. It is shared by trim, count and split,
 * which treat each byte it rejects as one unit that is not white space. utf8_sequence_length
 * applies the strict rules for is_valid_utf8. trim and split return views into the caller's
 * string, so that string must outlive them.
 */
#include "cr/common/unicode.hpp"

#include <cstddef>

namespace cr {

bool is_unicode_white_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      // The range U+2000 to U+200A covers the typographic spaces; U+200B, the zero-width space,
      // falls outside it and is not white space.
      return c >= 0x2000 && c <= 0x200A;
  }
}

namespace {

// Decodes the code point starting at s[i]; returns its length, 0 when invalid.
std::size_t decode_at(std::string_view s, std::size_t i, char32_t& out) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) { out = b; return 1; }
  // The lead byte sets the length: 110xxxxx gives two, 1110xxxx three and 11110xxx four.
  // Continuation bytes and F8 to FF give 0.
  std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  // 0x7F >> len keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t c = b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cb & 0x3F);
  }
  out = c;
  return len;
}

// Start of the code point that ends at s[end-1]; npos when invalid.
std::size_t start_before(std::string_view s, std::size_t end) {
  std::size_t i = end - 1;
  int steps = 0;
  // Steps back over at most three continuation bytes and never before index 0. The result may not
  // start a whole sequence, so the caller decodes from it again and checks that it ends at `end`.
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80 && steps < 3) { --i; ++steps; }
  return i;
}

}  // namespace

std::string_view trim_unicode_white_space(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    char32_t c;
    std::size_t n = decode_at(s, begin, c);
    // A byte that cannot be decoded stops trimming, so "\xff " trims only the space.
    if (n == 0 || !is_unicode_white_space(c)) break;
    begin += n;
  }
  std::size_t end = s.size();
  while (end > begin) {
    std::size_t start = start_before(s, end);
    char32_t c;
    std::size_t n = decode_at(s, start, c);
    // start + n != end rejects a backward step that landed on a sequence not ending exactly at
    // `end`, such as stray continuation bytes.
    if (n == 0 || start + n != end || !is_unicode_white_space(c)) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

std::size_t count_scalar_values(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    char32_t c;
    std::size_t n = decode_at(s, i, c);
    // A rejected byte counts as one value and moves one byte, so the cut sequence "\xe2\x81"
    // counts 2.
    i += n == 0 ? 1 : n;
  }
  return count;
}

std::vector<std::string_view> split_unicode_white_space(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t start = 0, i = 0;
  while (i < s.size()) {
    char32_t c;
    std::size_t n = decode_at(s, i, c);
    if (n != 0 && is_unicode_white_space(c)) {
      // A word is pushed only when i > start, so runs of white space and spaces at either end give
      // no empty words.
      if (i > start) words.push_back(s.substr(start, i - start));
      start = i + n;
    }
    i += n == 0 ? 1 : n;
  }
  if (s.size() > start) words.push_back(s.substr(start));
  return words;
}

std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  // The second-byte ranges reject overlong forms (E0 needs A0 or more, F0 needs 90 or more),
  // surrogates (ED allows only up to 9F) and values past U+10FFFF (F4 allows only up to 8F). The
  // leads C0, C1 and F5 and above are rejected outright.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The length is checked before the later bytes are read, so a sequence cut off at the end never
  // reads past the view.
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// The empty string counts as valid.
bool is_valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_sequence_length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace cr
