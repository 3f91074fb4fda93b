/*
 * Implements the window-free start-up platform for the test harness. It gives the start the data
 * folder, the resource folder and one shared I/O context, and records the Engine and server it is
 * handed in SharedStates. store_remote_port writes the "remotePort" setting to the database before
 * the start runs.
 */
#include "harness/harness_boot.hpp"

#include "cr/db/settings.hpp"
#include "cr/db/store.hpp"
#include "cr/db/controller/engine.hpp"
#include "startup/resource_dir.hpp"

namespace cr::desktop {
namespace {

// The server's runtime lives until the process ends with _exit.
server::IoRuntime& runtime() {
  // Created on the first call and never deleted, so every io() call returns the same context.
  static auto* r = new server::IoRuntime(2);
  return *r;
}

}  // namespace

HarnessBootPlatform::HarnessBootPlatform(std::filesystem::path data_dir, SharedStates& states)
    : data_dir_(std::move(data_dir)), states_(states) {}

std::filesystem::path HarnessBootPlatform::resource_dir() { return expect_resource_dir(); }

boost::asio::io_context& HarnessBootPlatform::io() { return runtime().context(); }

void HarnessBootPlatform::register_engine(db::SharedEngine engine) {
  states_.engine.set(std::move(engine));
}

void HarnessBootPlatform::register_server(std::shared_ptr<server::ServerHandle> server) {
  states_.server.set(std::move(server));
}

BootResult store_remote_port(const std::filesystem::path& data_dir, const std::filesystem::path& resources,
                             std::uint16_t port) {
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  // A folder that cannot be created ends the step with its message, before the store is opened.
  if (ec) return unexpected(ec.message());
  auto conn = db::open_store(data_dir / "cantoradiant.db", resources / "drizzle");
  if (!conn) return unexpected(std::move(conn).error().message);
  if (auto r = db::set_setting_json(conn->get(), "remotePort", Json(port)); !r)
    return unexpected(std::move(r).error().message);
  return {};
}

}  // namespace cr::desktop
