/*
 * Ends a failed start with status 1 after writing its line to standard error and, when the data
 * folder resolves, to the text log.
 */
#include "startup/boot_failure.hpp"

#include <unistd.h>

#include <cstdio>

#include "shell/app_log.hpp"
#include "startup/boot.hpp"

namespace cr::desktop {

std::string boot_failure_line(std::string_view error) {
  return "cantoradiant boot failed: " + std::string(error);
}

void report_boot_failure(BootPlatform& platform, std::string_view error) {
  const std::string line = boot_failure_line(error);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  if (auto data = platform.data_dir()) append_app_log(*data, line);
  std::fflush(stdout);
  // _exit flushes no stdio buffers, hence the flushes above.
  _exit(1);
}

}  // namespace cr::desktop
