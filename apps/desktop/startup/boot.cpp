/*
 * Runs the start-up sequence: it makes the media folder, opens and seeds the store, wraps the
 * controller in a shared engine, starts the server over that engine, then asks the platform for
 * the windows and the watcher. A hub cell breaks the cycle between controller and server: the
 * controller's notifier is made over an empty cell that is filled with the server's hub once the
 * server exists.
 */
#include "startup/boot.hpp"

#include "cr/db/controller/live_ops.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/repos/presentations.hpp"
#include "cr/db/repos/themes.hpp"
#include "cr/db/seed.hpp"
#include "cr/db/store.hpp"
#include "remote/local_addresses.hpp"
#include "shell/identity.hpp"
#include "startup/startup_settings.hpp"

namespace cr::desktop {
namespace fs = std::filesystem;

namespace {

// Every media lookup and the bridge go through the shared engine, so the server works on the same
// controller the platform was given.
server::ServerConfig make_server_config(const db::SharedEngine& engine, const fs::path& media,
                                        const fs::path& resources, std::int64_t remote_port) {
  server::ServerConfig config;
  config.media_folder = media;
  // Without a "remote" folder among the resources the phone folder stays none.
  config.phone_folder = keep_if_exists(resources / "remote");
  config.bridge = db::make_engine_bridge(engine);
  config.media_path_by_id = db::make_media_path_by_id(engine);
  config.media_has_thumbnail = db::make_media_has_thumbnail(engine);
  config.accept_token = [](const std::optional<std::string>&) { return true; };
  config.port = static_cast<std::uint16_t>(remote_port);
  config.control_origins.emplace_back(kPageOrigin);
  return config;
}

}  // namespace

std::optional<fs::path> keep_if_exists(std::optional<fs::path> path) {
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!fs::exists(*path, ec) || ec) return std::nullopt;
  return path;
}

BootResult boot(BootPlatform& platform) {
  CR_ASSIGN(const fs::path data, platform.data_dir());
  const fs::path media = data / "media";
  std::error_code ec;
  fs::create_directories(media, ec);
  // A file where the media folder goes fails here with the system's text, for example "Not a
  // directory".
  if (ec) return unexpected(ec.message());
  const fs::path db_file = data / "cantoradiant.db";
  const fs::path resources = platform.resource_dir();
  fs::create_directories(db_file.parent_path(), ec);  // made above; a failure shows when opening

  CR_ASSIGN(db::Connection connection, db::with_error_text(db::open_store(db_file, resources / "drizzle")));
  CR_TRY(db::with_error_text(db::install_builtin_themes(connection.get())));
  CR_TRY(db::with_error_text(db::remove_orphan_scripture_presentations(connection.get())));
  CR_TRY(db::with_error_text(db::seed_store(connection.get(), keep_if_exists(resources / "bible-seed" / "bibles.db"),
                                   media, keep_if_exists(resources / "media-seed"))));

  auto hub_cell = std::make_shared<db::HubCell>();
  // Read before the connection moves into the controller.
  const StartupSettings settings = read_startup_settings(connection.get());
  db::Controller controller = db::new_controller(std::move(connection), db::make_notify_hub(hub_cell));
  CR_TRY(db::with_error_text(db::open_latest_schedule(controller)));
  db::SharedEngine engine = db::make_shared_engine(db::Engine{std::move(controller), media});
  platform.register_engine(engine);

  CR_ASSIGN(server::ServerHandle handle,
            server::start_server(platform.io(), make_server_config(engine, media, resources, settings.remote_port)));
  // Replaces the server's addresses with those phone_addresses picks from the machine's
  // interfaces.
  handle.addresses = phone_addresses(read_interface_addresses());
  hub_cell->fill(handle.hub);

  if (settings.logo_media_id) {
    auto guard = engine->lock();
    // The URL uses the stored port, which may differ from the one the listener bound.
    db::set_logo_url(guard.controller(), startup_logo_url(settings.remote_port, *settings.logo_media_id));
  }

  platform.keep_display_awake();
  CR_TRY(platform.build_main_window());
  CR_TRY(platform.open_output_window(settings.output_display));
  if (settings.opens_stage_window())
    CR_TRY(platform.open_stage_window(settings.stage_display, settings.stage_display_info));
  platform.start_monitor_watcher(engine);
  // Drops this function's reference; the platform's copy and the server's closures keep the engine
  // alive.
  engine.reset();
  platform.register_server(std::make_shared<server::ServerHandle>(std::move(handle)));
  return {};
}

}  // namespace cr::desktop
