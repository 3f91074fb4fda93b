/*
 * Describes the operator window, labelled "main": it loads index.html at 1440 by 900, with a 1280
 * by 800 minimum and GPU compositing off.
 */
#include "platform/main_window.hpp"

namespace cr::desktop {

WindowSpec main_window_spec() {
  WindowSpec spec{"main", "index.html", "Cantoradiant", 1440, 900, 1280, 800};
  spec.accelerated = false;
  return spec;
}

GtkWindow* build_main_window(PlatformApp& app) { return build_window(app, main_window_spec()); }

}  // namespace cr::desktop
