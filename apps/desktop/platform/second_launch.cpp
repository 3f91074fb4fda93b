/*
 * Handles a later launch by raising the existing main window or building a new one, and writes any
 * failure to the host log.
 */
#include "platform/second_launch.hpp"

#include "platform/main_window.hpp"

namespace cr::desktop {

Expected<void, std::string> reopen_main_window(PlatformApp& app) {
  if (GtkWindow* main = find_window(app, "main")) {
    gtk_widget_show(GTK_WIDGET(main));
    gtk_window_deiconify(main);
    gtk_window_present(main);
    return {};
  }
  // Until start-up has set the server state there is nothing to rebuild, so this returns success
  // and does nothing.
  if (!app.states.server.get()) return {};
  if (!build_main_window(app)) return unexpected(std::string("the main window could not be built"));
  return {};
}

void on_second_instance(PlatformApp& app) {
  if (auto r = reopen_main_window(app); !r) app.host.append_log_line("second-launch reopen failed: " + r.error());
}

}  // namespace cr::desktop
