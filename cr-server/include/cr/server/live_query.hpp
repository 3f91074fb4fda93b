#pragma once
// Who a live-channel connection is: its role from the query, checked against the peer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/ip/address.hpp>

namespace cr::server {

enum class ClientRole { output_main, stage, control, remote };

struct LiveQuery {
  ClientRole role = ClientRole::remote;
  std::optional<std::string> token;
};

// "+" is a blank, "%XX" a byte, a bad escape stays as it is; invalid UTF-8
// becomes U+FFFD. Never fails.
std::string decode_query_value(std::string_view value);

// The keys "role" and "token" of a raw query (the text after "?"); the last
// occurrence of a key counts; an unknown role is remote.
LiveQuery parse_live_query(std::string_view raw_query);

// 127.0.0.0/8, ::1, and IPv4 loopback mapped into IPv6.
bool is_loopback(const boost::asio::ip::address& peer);

// The role a connection gets. Control is granted only to a loopback peer whose
// request carries no Origin or one of `control_origins`: any page in a local
// browser could otherwise open the channel and drive the projector.
ClientRole granted_role(ClientRole asked, const boost::asio::ip::address& peer,
                        std::optional<std::string_view> origin,
                        const std::vector<std::string>& control_origins);

}  // namespace cr::server
