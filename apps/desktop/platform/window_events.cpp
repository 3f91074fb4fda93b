/*
 * Reacts to window events by label. A close request on the main window quits the application
 * unless the setting keepOutputOnClose is true, and a destroyed stage window sends false on
 * "stage:open" to the pages.
 */
#include "platform/window_events.hpp"

#include "cr/db/settings.hpp"
#include "cr/db/controller/engine.hpp"
#include "platform/platform_app.hpp"

namespace cr::desktop {

void on_close_requested(PlatformApp& app, std::string_view label) {
  if (label != "main") return;
  bool keep = false;
  // Without an engine yet, keep stays false, so the application quits.
  if (db::SharedEngine engine = app.states.engine.get()) {
    auto guard = engine->lock();
    keep = db::get_setting_bool(guard.controller().db(), "keepOutputOnClose", false);
  }
  app.host.append_log_line(std::string("close-requested: keepOutputOnClose=") + (keep ? "true" : "false"));
  if (!keep) g_application_quit(G_APPLICATION(app.gtk));
}

void on_window_destroyed(PlatformApp& app, std::string_view label) {
  if (label == "stage") emit_to_pages(app, "stage:open", Json(false));
}

}  // namespace cr::desktop
