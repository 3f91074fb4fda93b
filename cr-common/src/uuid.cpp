/*
 * Builds a random version-4 UUID from 16 bytes of getrandom, written as lowercase hex in
 * 8-4-4-4-12 groups.
 */
#include "cr/common/uuid.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "cr/common/panic.hpp"

namespace cr {

std::string new_uuid_v4() {
  std::array<std::uint8_t, 16> b{};
  std::size_t got = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal. The loop retries on
  // EINTR until all 16 bytes arrive; any other error panics.
  while (got < b.size()) {
    ssize_t n = getrandom(b.data() + got, b.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      panic("no system random source");
    }
    got += static_cast<std::size_t>(n);
  }
  // The high nibble of byte 6 becomes 4, the version. The top two bits of byte 8 become 10, the
  // variant, so its first hex digit is 8, 9, a or b.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  static const char* hex = "0123456789abcdef";
  std::string s;
  s.reserve(36);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 land at string positions 8, 13, 18 and 23.
    if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
    s.push_back(hex[b[i] >> 4]);
    s.push_back(hex[b[i] & 0x0F]);
  }
  return s;
}

}  // namespace cr
