// "remote:info": the phone connection information of the running server.
#include "commands/commands.hpp"
#include "cr/server/server.hpp"
#include "remote/remote_info.hpp"

namespace cr::desktop {
namespace {

CommandOutcome remote_info(CommandContext& ctx) {
  auto server = ctx.states.server.get();
  CR_ASSIGN(Json info, remote_info_json(server->port, server->addresses));
  return info;
}

}  // namespace

void add_remote_commands(std::vector<CommandSpec>& t) {
  t.push_back({"remote:info", Needs::server, false, remote_info});
}

}  // namespace cr::desktop
