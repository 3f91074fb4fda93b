/*
 * Starts the desktop program: RunOptions gets the embedded pages, the list from all_commands, the
 * boot step and the two windows opened at start, and is then handed to run.
 */
#include "commands/commands.hpp"
#include "platform/desktop_boot.hpp"
#include "platform/main_window.hpp"
#include "platform/monitors.hpp"

namespace cr::desktop {
const PageSet& embedded_pages();
}

int main() {
  using namespace cr::desktop;
  RunOptions options;
  options.pages = &embedded_pages();
  options.commands = all_commands();
  options.boot = boot_desktop;
  options.early_windows = {main_window_spec(), output_window_spec()};
  run(std::move(options));
}
