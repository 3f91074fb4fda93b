/*
 * Finds resources from the link /proc/self/exe; an unreadable link ends the process through
 * fatal_error.
 */
#include "startup/resource_dir.hpp"

#include "shell/fatal_error.hpp"

namespace cr::desktop {

std::filesystem::path expect_resource_dir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) fatal_error("resource dir: " + ec.message());
  return exe.parent_path() / "resources";
}

}  // namespace cr::desktop
