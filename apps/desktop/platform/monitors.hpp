#pragma once
// The output and stage windows on GDK's monitors, and the monitor watcher.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>

#include "cr/common/expected.hpp"
#include "cr/db/controller/engine.hpp"
#include "displays/monitor.hpp"
#include "displays/window_system.hpp"
#include "platform/platform_app.hpp"

namespace cr::desktop {

// The attached monitors in GDK's order, in physical pixels; main thread only.
Expected<std::vector<Monitor>, std::string> list_monitors();
// The same monitors with their work areas; main thread only.
Expected<std::vector<ListedMonitor>, std::string> list_monitors_with_work_areas();
// The primary monitor, none when GDK reports none; main thread only.
Expected<std::optional<Monitor>, std::string> primary_monitor();

// Creates the hidden, undecorated output window, places it and shows it; main thread.
WindowSpec output_window_spec();
Expected<void, std::string> open_output_window(PlatformApp& app, std::optional<std::int64_t> stored_output);
// Creates the stage window, places it as a window and shows it; main thread.
Expected<GtkWindow*, std::string> open_stage_window(PlatformApp& app, std::optional<std::int64_t> stored_stage,
                                                    const std::optional<db::DisplayRecord>& stored_info);

// A window to be placed, found again by its label on the main thread for each
// operation; an operation on a window that has closed meanwhile fails.
std::unique_ptr<PlaceableWindow> placeable_by_label(PlatformApp& app, std::string label);

// The monitors and windows as the display commands use them.
std::unique_ptr<WindowSystem> make_window_system(PlatformApp& app);

// Moves a window; main thread only.
Expected<void, std::string> place_window(GtkWindow* window, const Monitor& monitor, bool fullscreen);

// Every 2 seconds a pass on the main thread, the waits on `io`, for the life of the process.
void watch_monitors(PlatformApp& app, boost::asio::io_context& io, db::SharedEngine engine);

}  // namespace cr::desktop
