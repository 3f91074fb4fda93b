// The song commands: list, get, save and delete.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "commands/song_input.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/repos/songs.hpp"

namespace cr::desktop {
namespace {

CommandOutcome songs_list(CommandContext& ctx) {
  CR_ASSIGN(std::optional<std::string> q, ctx.args.opt_text("q"));
  auto guard = ctx.engine()->lock();
  CR_ASSIGN(auto songs, db::list_songs(guard.controller().db(), q));
  return json_list(songs, db::song_to_json);
}

CommandOutcome songs_get(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto guard = ctx.engine()->lock();
  CR_ASSIGN(auto song, db::get_song(guard.controller().db(), id));
  return song ? db::song_detail_to_json(*song) : Json(nullptr);
}

// The song and its presentation's title and theme commit together, so an
// error answer always means nothing was stored. A failure of the live
// refresh after the commit is logged: the song is saved and its id answered.
CommandOutcome songs_save(CommandContext& ctx) {
  CR_ASSIGN(SongInput input, ctx.args.record("input", kSongInput));
  const db::SongSave save = song_save_from_input(std::move(input));
  auto guard = ctx.engine()->lock();
  db::Controller& c = guard.controller();
  CR_ASSIGN(std::string id, db::save_song_and_sync(c, save, now_rfc3339()));
  if (auto r = db::rebuild_decks_and_notify(c); !r)
    ctx.host.append_log_line("songs:save: song " + id + " saved, live refresh failed: " + r.error().message);
  return Json(id);
}

CommandOutcome songs_delete(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto guard = ctx.engine()->lock();
  db::Controller& c = guard.controller();
  CR_TRY(db::delete_song(c.db(), id));
  CR_TRY(db::open_latest_schedule(c));
  return Json(nullptr);
}

}  // namespace

void add_song_commands(std::vector<CommandSpec>& t) {
  t.push_back({"songs:list", Needs::engine, false, songs_list});
  t.push_back({"songs:get", Needs::engine, false, songs_get});
  t.push_back({"songs:save", Needs::engine, false, songs_save});
  t.push_back({"songs:delete", Needs::engine, false, songs_delete});
}

}  // namespace cr::desktop
