// "media:list" and "media:import"; the other media commands are in
// media_delete.cpp and media_live.cpp.
#include "commands/commands.hpp"
#include "commands/media_commands.hpp"
#include "commands/media_import.hpp"
#include "cr/db/controller/engine.hpp"
#include "dispatch/engine_state.hpp"

namespace cr::desktop {
namespace {

CommandResult media_list(CommandContext& ctx) {
  auto guard = ctx.state<db::SharedEngineCell>()->lock();
  return media_list_answer(guard);
}

CommandResult media_import(CommandContext& ctx) {
  return import_media(*ctx.state<db::SharedEngineCell>(), ctx.host);
}

}  // namespace

void add_media_commands(std::vector<CommandSpec>& t) {
  t.push_back({"media:list", kEngineState, Locking::held, false, media_list});
  t.push_back({"media:import", kEngineState, Locking::in_task, true, media_import});
  t.push_back({"media:delete", kEngineState, Locking::held, false, media_delete});
  t.push_back({"media:setLogo", kEngineState, Locking::held, false, media_set_logo});
  t.push_back({"media:reportVideoMetadata", kEngineState, Locking::held, false, media_report_video_metadata});
}

}  // namespace cr::desktop
