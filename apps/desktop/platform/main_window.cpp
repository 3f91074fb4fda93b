#include "platform/main_window.hpp"

namespace cr::desktop {

GtkWindow* build_main_window(PlatformApp& app) {
  WindowSpec spec{"main", "index.html", "Cantoradiant", 1440, 900, 1280, 800};
  spec.accelerated = false;
  return build_window(app, spec);
}

}  // namespace cr::desktop
