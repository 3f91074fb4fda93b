/*
 * Turns the raw query of a live-channel request into a role and an optional token, and decides
 * whether a requested control role is granted, based on the peer address and the Origin header.
 * Values are percent-decoded leniently and never fail. Any byte that utf8_sequence_length rejects
 * is replaced by a fixed three-byte sequence.
 */
#include "cr/server/live_query.hpp"

#include <algorithm>
#include <ranges>

#include "cr/common/unicode.hpp"
#include "cr/server/paths.hpp"

namespace cr::server {

std::string decode_query_value(std::string_view value) {
  std::string bytes;
  bytes.reserve(value.size());
  // An escape needs two hex digits after the '%': "%41" gives A, while "%4" and "%zz" are copied
  // unchanged. '+' becomes a space, and "%2B" gives a literal '+'.
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '+') {
      bytes.push_back(' ');
    } else if (c == '%' && i + 2 < value.size() && hex_digit_value(value[i + 1]) >= 0 &&
               hex_digit_value(value[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hex_digit_value(value[i + 1]) * 16 + hex_digit_value(value[i + 2])));
      i += 2;
    } else {
      bytes.push_back(c);
    }
  }
  std::string out;
  out.reserve(bytes.size());
  // Each byte that does not start a valid sequence is replaced and skipped on its own, so one bad
  // byte costs exactly one replacement.
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = utf8_sequence_length(bytes, i);
    if (n == 0) {
      out.append("\xEF\xBF\xBD");
      ++i;
    } else {
      out.append(bytes, i, n);
      i += n;
    }
  }
  return out;
}

LiveQuery parse_live_query(std::string_view raw_query) {
  LiveQuery q;
  for (auto part : std::views::split(raw_query, '&')) {
    const std::string_view pair(part.begin(), part.end());
    // Empty segments from leading, trailing or doubled '&' are skipped. A repeated key overrides
    // the earlier one.
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    const std::string_view key = pair.substr(0, eq);
    // A key with no '=' gets an empty value, so "token" alone yields an empty token rather than
    // none.
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    if (key == "token") {
      q.token = decode_query_value(value);
    } else if (key == "role") {
      // The match is exact after decoding. Any other value, including one differing only in case,
      // means remote.
      const std::string role = decode_query_value(value);
      q.role = role == "output_main" ? ClientRole::output_main
               : role == "stage"     ? ClientRole::stage
               : role == "control"   ? ClientRole::control
                                     : ClientRole::remote;
    }
  }
  return q;
}

bool is_loopback(const boost::asio::ip::address& peer) {
  // The whole 127.x.x.x range counts, including when it is carried as an IPv4-mapped IPv6 address,
  // whose first IPv4 byte is byte 12.
  if (peer.is_v4()) return peer.to_v4().to_bytes()[0] == 127;
  const auto v6 = peer.to_v6();
  if (v6.is_v4_mapped()) return v6.to_bytes()[12] == 127;
  return v6.is_loopback();
}

ClientRole granted_role(ClientRole asked, const boost::asio::ip::address& peer,
                        std::optional<std::string_view> origin,
                        const std::vector<std::string>& control_origins) {
  if (asked != ClientRole::control) return asked;
  if (!is_loopback(peer)) return ClientRole::remote;
  // A missing Origin header is accepted; an Origin that is present must exactly match one listed
  // origin.
  if (origin && std::ranges::find(control_origins, *origin) == control_origins.end()) return ClientRole::remote;
  return ClientRole::control;
}

}  // namespace cr::server
