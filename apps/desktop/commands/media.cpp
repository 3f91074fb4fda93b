// "media:list" and "media:import"; the other media commands are in
// media_delete.cpp and media_live.cpp.
#include "commands/commands.hpp"
#include "commands/media_commands.hpp"
#include "commands/media_import.hpp"
#include "cr/db/controller/engine.hpp"

namespace cr::desktop {
namespace {

// The guard holds the Engine lock until media_list_answer has read the rows and built the answer.
CommandOutcome media_list(CommandContext& ctx) {
  auto guard = ctx.engine()->lock();
  return media_list_answer(guard);
}

CommandOutcome media_import(CommandContext& ctx) {
  return import_media(*ctx.engine(), ctx.host);
}

}  // namespace

// Each entry gives the command name, what it needs, whether it runs as a task, and its handler. Of
// these five, only media:import runs as a task, and it is the one that opens the file dialog and
// copies files.
void add_media_commands(std::vector<CommandSpec>& t) {
  t.push_back({"media:list", Needs::engine, false, media_list});
  t.push_back({"media:import", Needs::engine, true, media_import});
  t.push_back({"media:delete", Needs::engine, false, media_delete});
  t.push_back({"media:setLogo", Needs::engine, false, media_set_logo});
  t.push_back({"media:reportVideoMetadata", Needs::engine, false, media_report_video_metadata});
}

}  // namespace cr::desktop
