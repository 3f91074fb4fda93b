#pragma once
// The start-up sequence: folders, store and seeds, the live controller in the
// Engine, the local server, the logo, then the display and the windows through
// the platform. The desktop program and the test harness share it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>

#include "cr/common/expected.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/settings.hpp"
#include "cr/server/server.hpp"

namespace cr::desktop {

using BootResult = Expected<void, std::string>;

// What the start-up sequence asks of the program around it, in the order it asks.
class BootPlatform {
 public:
  virtual ~BootPlatform() = default;
  // The application-data folder (not created yet), or why it cannot be found.
  virtual Expected<std::filesystem::path, std::string> data_dir() = 0;
  // The resources folder beside the executable; unresolvable is a broken invariant.
  virtual std::filesystem::path resource_dir() = 0;
  // The asynchronous runtime that serves and runs the watcher; already running.
  virtual boost::asio::io_context& io() = 0;
  // Shared state "engine".
  virtual void register_engine(db::SharedEngine engine) = 0;
  // A refusal is the platform's to log; it never stops the start.
  virtual void keep_display_awake() = 0;
  virtual BootResult build_main_window() = 0;
  virtual BootResult open_output_window(std::optional<std::int64_t> stored_output) = 0;
  virtual BootResult open_stage_window(std::optional<std::int64_t> stored_stage,
                                       const std::optional<db::DisplayRecord>& stored_stage_info) = 0;
  virtual void start_monitor_watcher(db::SharedEngine engine) = 0;
  // Shared state "server", last: its presence means the start has finished.
  virtual void register_server(std::shared_ptr<server::ServerHandle> server) = 0;
};

// Runs every step in order and stops at the first failure, whose text it returns.
BootResult boot(BootPlatform& platform);

// The path when something exists at it; none otherwise (also when the test fails).
std::optional<std::filesystem::path> keep_if_exists(std::optional<std::filesystem::path> path);

}  // namespace cr::desktop
