#include "commands/commands.hpp"
#include "platform/main_window.hpp"

namespace cr::desktop {
const PageSet& embedded_pages();
}

int main() {
  using namespace cr::desktop;
  RunOptions options;
  options.pages = &embedded_pages();
  options.commands = all_commands();
  // The start-up task: for now it opens the operator window.
  options.boot = [](PlatformApp& app) { run_on_main([&app] { build_main_window(app); }); };
  run(std::move(options));
}
