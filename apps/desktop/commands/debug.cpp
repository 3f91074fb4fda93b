// "debug:log": a page's message as one entry of the text log.
#include "commands/commands.hpp"

namespace cr::desktop {
namespace {

CommandOutcome debug_log(CommandContext& ctx) {
  CR_ASSIGN(std::string message, ctx.args.text("message"));
  ctx.host.append_log_line(message);
  return Json(nullptr);
}

}  // namespace

void add_debug_commands(std::vector<CommandSpec>& t) {
  t.push_back({"debug:log", Needs::nothing, false, debug_log});
}

}  // namespace cr::desktop
