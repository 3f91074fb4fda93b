/*
 * Derives a 64-bit identifier for a monitor by writing its optional name and bounds as bytes and
 * hashing them with SipHash-1-3 under zero keys. monitor_ids keeps the listing order, so two
 * listings compare equal only when they hold the same monitors in the same order.
 */
#include <bit>
#include <cstring>

#include "displays/monitor.hpp"

namespace cr::desktop {
namespace {

struct SipState {
  std::uint64_t v0 = 0x736f6d6570736575ULL;
  std::uint64_t v1 = 0x646f72616e646f6dULL;
  std::uint64_t v2 = 0x6c7967656e657261ULL;
  std::uint64_t v3 = 0x7465646279746573ULL;

  void round() {
    v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
    v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
  }
  void compress(std::uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  }
};

std::uint64_t load_le(const unsigned char* p, std::size_t n) {
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < n; ++i) m |= std::uint64_t{p[i]} << (8 * i);
  return m;
}

// SipHash-1-3 with both keys zero.
std::uint64_t siphash13(const std::string& bytes) {
  SipState s;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) s.compress(load_le(p + i, 8));
  // The last block holds the 0 to 7 leftover bytes plus the input length mod 256 in its top byte.
  // A 25-byte input compresses three full blocks, then one byte with 25 in the top byte.
  s.compress(load_le(p + i, n - i) | (std::uint64_t{n & 0xff} << 56));
  s.v2 ^= 0xff;
  for (int r = 0; r < 3; ++r) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

void put_le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::int64_t monitor_id(const Monitor& monitor) {
  std::string bytes;
  // The 8-byte flag keeps an unnamed monitor apart from one whose name is empty.
  put_le(bytes, monitor.name ? 1 : 0, 8);
  if (monitor.name) {
    bytes += *monitor.name;
    bytes.push_back(static_cast<char>(0xff));
  }
  // The cast keeps the two's-complement bits, so x = -1920 is written as 0xFFFFF880.
  put_le(bytes, static_cast<std::uint32_t>(monitor.bounds.x), 4);
  put_le(bytes, static_cast<std::uint32_t>(monitor.bounds.y), 4);
  put_le(bytes, monitor.bounds.width, 4);
  put_le(bytes, monitor.bounds.height, 4);
  // bit_cast keeps all 64 bits, so an identifier can be negative.
  return std::bit_cast<std::int64_t>(siphash13(bytes));
}

std::vector<std::int64_t> monitor_ids(const std::vector<Monitor>& monitors) {
  std::vector<std::int64_t> ids;
  ids.reserve(monitors.size());
  for (const auto& m : monitors) ids.push_back(monitor_id(m));
  return ids;
}

}  // namespace cr::desktop
