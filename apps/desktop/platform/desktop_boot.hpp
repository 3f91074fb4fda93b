#pragma once
#include "platform/platform_app.hpp"

namespace cr::desktop {

// The start-up task of the desktop program, on a worker thread: the whole
// start-up sequence, or the boot-failure report and exit status 1.
void boot_desktop(PlatformApp& app);

}  // namespace cr::desktop
