// "app:info": the platform and the version.
#include "commands/commands.hpp"
#include "shell/identity.hpp"

namespace cr::desktop {
namespace {

CommandOutcome app_info(CommandContext&) {
  Json info = Json::object();
  info["platform"] = kPlatform;
  info["version"] = kVersion;
  return info;
}

}  // namespace

void add_app_commands(std::vector<CommandSpec>& t) {
  t.push_back({"app:info", Needs::nothing, false, app_info});
}

}  // namespace cr::desktop
