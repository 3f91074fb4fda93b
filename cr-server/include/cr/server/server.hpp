#pragma once
// The local HTTP and live-channel server.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "cr/common/expected.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/server/hub.hpp"
#include "cr/server/outgoing_queue.hpp"

namespace cr::server {

struct ServerConfig {
  std::filesystem::path media_folder;
  std::optional<std::filesystem::path> phone_folder;  // the phone page, when installed
  std::shared_ptr<db::EngineBridge> bridge;
  db::MediaPathById media_path_by_id;
  db::MediaHasThumbnail media_has_thumbnail;
  AcceptToken accept_token;
  std::uint16_t port = 4319;
  // Origins whose pages may take the control role from a loopback peer (a
  // request without Origin may too); the program adds its own page scheme.
  std::vector<std::string> control_origins = {"http://127.0.0.1:4319"};
  // A live-channel client whose backlog passes these is closed.
  QueueLimits queue_limits;
  // A write that takes longer closes the connection: a live-channel message,
  // or one piece of an HTTP response.
  std::chrono::milliseconds write_timeout = std::chrono::seconds(20);
};

struct ServerHandle {
  std::shared_ptr<Hub> hub;
  std::uint16_t port = 0;  // the port actually bound
  // Stops accepting; requests and connections in progress go on. The program
  // keeps it for its whole life and never calls it.
  std::function<void()> shutdown;
  std::vector<std::string> addresses;  // filled by start-up for the phone info
};

// Binds all interfaces (dual-stack IPv6, else IPv4) and serves on `io`, whose
// threads the caller runs. Fails with the system's socket error text.
Expected<ServerHandle, std::string> start_server(boost::asio::io_context& io, ServerConfig config);

}  // namespace cr::server
