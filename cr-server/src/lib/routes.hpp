#pragma once
// What each plain HTTP route answers.
#include <filesystem>
#include <memory>
#include <optional>

#include "cr/server/server.hpp"
#include "lib/responses.hpp"

namespace cr::server {

// Shared, read-only, by every request and connection.
struct ServerState {
  std::filesystem::path media_folder;
  std::optional<std::filesystem::path> phone_folder;
  std::shared_ptr<db::EngineBridge> bridge;
  db::MediaPathById media_path_by_id;
  db::MediaHasThumbnail media_has_thumbnail;
  std::shared_ptr<Hub> hub;
  std::vector<std::string> control_origins;
  QueueLimits queue_limits;
  std::chrono::milliseconds write_timeout;
};

// Every request except the live-channel upgrade.
http::message_generator route_request(const ServerState& state, const Request& req);

}  // namespace cr::server
