#pragma once
#include <string>

#include "cr/common/expected.hpp"
#include "platform/platform_app.hpp"

namespace cr::desktop {

// Brings the main window forward, or builds it again once start-up has
// finished (the shared state "server" is registered); main thread.
Expected<void, std::string> reopen_main_window(PlatformApp& app);

// A later launch of the program reached this one; its arguments are ignored.
void on_second_instance(PlatformApp& app);

}  // namespace cr::desktop
