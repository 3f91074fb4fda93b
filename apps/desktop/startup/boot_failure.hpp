#pragma once
#include <string>
#include <string_view>

namespace cr::desktop {

class BootPlatform;

// "cantoradiant boot failed: " and the error's text.
std::string boot_failure_line(std::string_view error);

// Writes the line to the standard error stream and the text log, then ends the
// process with status 1.
[[noreturn]] void report_boot_failure(BootPlatform& platform, std::string_view error);

}  // namespace cr::desktop
