// "window:requestGesture": the background-video player asks before it retries
// playback; reading the arguments is all it does.
#include "commands/commands.hpp"

namespace cr::desktop {
namespace {

CommandOutcome request_gesture(CommandContext& ctx) {
  if (!ctx.call.window) return unexpected(std::string("command `window:requestGesture` needs a calling window"));
  CR_TRY(ctx.args.opt_number("x"));
  CR_TRY(ctx.args.opt_number("y"));
  return Json(nullptr);
}

}  // namespace

void add_window_commands(std::vector<CommandSpec>& t) {
  t.push_back({"window:requestGesture", Needs::nothing, false, request_gesture});
}

}  // namespace cr::desktop
