#pragma once
#include <string_view>

namespace cr::desktop {

struct PlatformApp;

// A window's close was requested (before it closes); main thread.
void on_close_requested(PlatformApp& app, std::string_view label);
// A window is gone; main thread.
void on_window_destroyed(PlatformApp& app, std::string_view label);

}  // namespace cr::desktop
