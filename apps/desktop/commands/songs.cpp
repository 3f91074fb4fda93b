// The song commands: list, get, save and delete.
#include "commands/commands.hpp"
#include "commands/song_input.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "dispatch/engine_state.hpp"
#include "cr/db/repos/songs.hpp"

namespace cr::desktop {
namespace {

CommandResult songs_list(CommandContext& ctx) {
  CR_ASSIGN(std::optional<std::string> q, ctx.args.opt_text("q"));
  auto engine = find_engine(ctx.states);
  auto songs = [&] {
    auto guard = engine->lock();
    return db::list_songs(guard.controller().db(), q);
  }();
  if (!songs) return unexpected(songs.error().message);
  Json out = Json::array();
  for (const db::Song& s : *songs) out.push_back(db::song_to_json(s));
  return out;
}

CommandResult songs_get(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto engine = find_engine(ctx.states);
  auto song = [&] {
    auto guard = engine->lock();
    return db::get_song(guard.controller().db(), id);
  }();
  if (!song) return unexpected(song.error().message);
  return *song ? db::song_detail_to_json(**song) : Json(nullptr);
}

// The song and its presentation's title and theme commit together, so an
// error answer always means nothing was stored. A failure of the live
// refresh after the commit is logged: the song is saved and its id answered.
CommandResult songs_save(CommandContext& ctx) {
  CR_ASSIGN(SongInput input, ctx.args.record<SongInput>("input", kSongInputFields, read_song_input));
  const db::SongSave save = song_save_from_input(std::move(input));
  auto guard = find_engine(ctx.states)->lock();
  db::Controller& c = guard.controller();
  // The presentation sync rebuilds the schedule rows from the uncommitted
  // song; a rollback puts the earlier rows back.
  std::vector<db::ScheduleItemView> rows_before = c.state.schedule;
  auto id = db::save_song(c.db(), save, now_rfc3339(),
                          [&c](const std::string& song_id) { return db::sync_song_presentation(c, song_id); });
  if (!id) {
    c.state.schedule = std::move(rows_before);
    return unexpected(id.error().message);
  }
  if (auto r = db::rebuild_decks_and_notify(c); !r)
    ctx.host.append_log_line("songs:save: song " + *id + " saved, live refresh failed: " + r.error().message);
  return Json(*id);
}

CommandResult songs_delete(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto guard = find_engine(ctx.states)->lock();
  db::Controller& c = guard.controller();
  if (auto r = db::delete_song(c.db(), id); !r) return unexpected(r.error().message);
  if (auto r = db::open_latest_schedule(c); !r) return unexpected(r.error().message);
  return Json(nullptr);
}

}  // namespace

void add_song_commands(std::vector<CommandSpec>& t) {
  t.push_back({"songs:list", kEngineState, Locking::held, false, songs_list});
  t.push_back({"songs:get", kEngineState, Locking::held, false, songs_get});
  t.push_back({"songs:save", kEngineState, Locking::held, false, songs_save});
  t.push_back({"songs:delete", kEngineState, Locking::held, false, songs_delete});
}

}  // namespace cr::desktop
