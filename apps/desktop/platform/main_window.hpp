#pragma once
#include "platform/platform_app.hpp"

namespace cr::desktop {

WindowSpec main_window_spec();

// The operator window; main thread only. Null when a window "main" exists.
GtkWindow* build_main_window(PlatformApp& app);

}  // namespace cr::desktop
