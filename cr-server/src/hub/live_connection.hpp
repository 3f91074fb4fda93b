#pragma once
// One live-channel connection: upgraded from an HTTP request, registered with
// the hub, sent the whole state, then reading client messages and writing its
// queue, all on the connection's own strand.
#include "lib/http_types.hpp"
#include "lib/routes.hpp"

namespace cr::server {

void start_live_connection(beast::tcp_stream stream, Request request, const net::ip::address& peer,
                           const ServerState& state);

}  // namespace cr::server
