#include "commands/commands.hpp"
#include "platform/desktop_boot.hpp"

namespace cr::desktop {
const PageSet& embedded_pages();
}

int main() {
  using namespace cr::desktop;
  RunOptions options;
  options.pages = &embedded_pages();
  options.commands = all_commands();
  options.boot = boot_desktop;
  run(std::move(options));
}
