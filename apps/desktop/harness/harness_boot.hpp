#pragma once
// The program's start-up sequence without windows, for the test harness: the
// real store, seeds, Engine and local server, with every window step a no-op.
#include <cstdint>
#include <filesystem>

#include "cr/server/io_runtime.hpp"
#include "dispatch/states.hpp"
#include "startup/boot.hpp"

namespace cr::desktop {

class HarnessBootPlatform : public BootPlatform {
 public:
  HarnessBootPlatform(std::filesystem::path data_dir, SharedStates& states);

  Expected<std::filesystem::path, std::string> data_dir() override { return data_dir_; }
  std::filesystem::path resource_dir() override;
  boost::asio::io_context& io() override;
  void register_engine(db::SharedEngine engine) override;
  void keep_display_awake() override {}
  BootResult build_main_window() override { return {}; }
  BootResult open_output_window(std::optional<std::int64_t>) override { return {}; }
  BootResult open_stage_window(std::optional<std::int64_t>, const std::optional<db::DisplayRecord>&) override {
    return {};
  }
  void start_monitor_watcher(db::SharedEngine) override {}
  void register_server(std::shared_ptr<server::ServerHandle> server) override;

 private:
  std::filesystem::path data_dir_;
  SharedStates& states_;
};

// Stores "remotePort" in the data folder's database before the start, so that
// the server binds that port (0: any free port).
BootResult store_remote_port(const std::filesystem::path& data_dir, const std::filesystem::path& resources,
                             std::uint16_t port);

}  // namespace cr::desktop
