#include "platform/main_window.hpp"

namespace cr::desktop {

GtkWindow* build_main_window(PlatformApp& app) {
  return build_window(app, WindowSpec{"main", "index.html", "Cantoradiant", 1440, 900, 1280, 800});
}

}  // namespace cr::desktop
