#pragma once
// One accepted TCP connection: HTTP/1.1 requests one after another, until it
// closes or upgrades to the live channel.
#include <memory>

#include "lib/http_types.hpp"
#include "lib/routes.hpp"

namespace cr::server {

void start_http_session(net::ip::tcp::socket socket, std::shared_ptr<const ServerState> state);

}  // namespace cr::server
