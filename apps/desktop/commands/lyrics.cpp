// "lyrics:search": runs as a task and never touches the Engine.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "lyrics/lyrics_client.hpp"

namespace cr::desktop {
namespace {

CommandOutcome lyrics_search(CommandContext& ctx) {
  CR_ASSIGN(std::string query, ctx.args.text("query"));
  auto transport = ctx.states.lyrics_transport.get();
  CR_ASSIGN(std::vector<LyricsHit> hits, search_lyrics(query, transport ? *transport : LyricsTransport{}));
  return json_list(hits, lyrics_hit_to_json);
}

}  // namespace

void add_lyrics_commands(std::vector<CommandSpec>& t) {
  t.push_back({"lyrics:search", Needs::nothing, true, lyrics_search});
}

}  // namespace cr::desktop
