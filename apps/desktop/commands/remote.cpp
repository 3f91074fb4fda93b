// "remote:info": the phone connection information of the running server.
#include "commands/commands.hpp"
#include "cr/server/server.hpp"
#include "remote/remote_info.hpp"

namespace cr::desktop {
namespace {

CommandResult remote_info(CommandContext& ctx) {
  auto server = ctx.state<server::ServerHandle>();
  return remote_info_json(server->port, server->addresses);
}

}  // namespace

void add_remote_commands(std::vector<CommandSpec>& t) {
  t.push_back({"remote:info", "server", Locking::none, false, remote_info});
}

}  // namespace cr::desktop
