// Schedule commands: the service line-ups, their rows, and the media rows'
// fill and sound.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "commands/content_input.hpp"
#include "cr/common/json_writer.hpp"
#include "cr/common/time.hpp"
#include "cr/common/unicode.hpp"
#include "cr/common/uuid.hpp"
#include "cr/db/controller/deck.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/controller/payload_values.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/controller/scripture_text.hpp"
#include "cr/db/repos/media.hpp"
#include "cr/db/repos/presentations.hpp"
#include "cr/db/repos/schedules.hpp"
#include "cr/db/repos/songs.hpp"
#include "cr/server/live_json.hpp"

namespace cr::desktop {
namespace {

// kUntitled replaces any name that trims to nothing; kPresentationNotFound is the whole error text
// add_presentation returns, shown to callers as "error: Presentation not found".
constexpr std::string_view kUntitled = "Untitled Service";
constexpr std::string_view kPresentationNotFound = "Presentation not found";

// Trims white space at both ends before the empty check, so "   " becomes "Untitled Service" and
// "\tMorning " becomes "Morning" (both cases are tested).
std::string schedule_name(std::string_view given) {
  std::string_view name = trim_unicode_white_space(given);
  return std::string(name.empty() ? kUntitled : name);
}

// Always writes all three keys, so a rewrite through this function drops any other keys an earlier
// payload held.
std::string media_payload_text(std::string_view media_id, std::string_view fill, bool muted) {
  Json p = Json::object();
  p["mediaId"] = media_id;
  p["fill"] = fill;
  p["muted"] = muted;
  return dump_json(p);
}

// Reads as muted only for a boolean true under "muted"; a missing key or a non-boolean value
// counts as not muted.
bool stored_muted(const Json& payload) {
  auto it = payload.find("muted");
  return it != payload.end() && it->is_boolean() && it->get<bool>();
}

// Replaces the whole payload text and bumps updated_at; it does not rebuild the schedule view, so
// callers that change a shown row reload it afterwards.
db::StoreResult<void> write_payload(sqlite3* db, std::string_view presentation_id, std::string_view payload) {
  CR_TRY(db::execute(db, "UPDATE presentations SET payload = ?1, updated_at = ?2 WHERE id = ?3",
                     {payload, now_rfc3339(), presentation_id}));
  return {};
}

// The presentation of a media row and its payload; none when the row is no
// media row or its payload names no media file.
struct MediaRow {
  // Id of the presentations row that the schedule item points at; the payload is rewritten under
  // this id.
  std::string presentation_id;
  // The stored payload, already parsed, so that muted and fill can be carried over into the
  // rewrite.
  Json payload;
  // The "mediaId" text from the payload, written back unchanged on every rewrite.
  std::string media_id;
};

// A store error propagates through CR_ASSIGN; an unknown item, an item that is not a media row, or
// a payload without a mediaId text all give an empty optional instead.
db::StoreResult<std::optional<MediaRow>> find_media_row(sqlite3* db, std::string_view item_id) {
  CR_ASSIGN(auto p, db::get_item_presentation(db, item_id, "media"));
  if (!p) return std::optional<MediaRow>();
  Json payload = db::parse_payload(p->payload);
  auto media_id = db::payload_text(payload, "mediaId");
  if (!media_id) return std::optional<MediaRow>();
  return std::optional<MediaRow>(MediaRow{p->id, std::move(payload), std::move(*media_id)});
}

// "contain" for an image, "cover" for a video; a file not in the store counts as an image.
std::string_view default_fill(const std::optional<db::MediaAsset>& asset) {
  return asset && asset->media_type == "video" ? "cover" : "contain";
}

// With no current schedule the answer is an empty array. Otherwise the view rows are serialized
// with the server's writer and parsed back, so this answer has the same JSON shape the server
// writes; a parse failure becomes a command error.
CommandOutcome get(CommandContext& ctx) {
  auto engine = ctx.engine();
  auto guard = engine->lock();
  const db::Controller& c = guard.controller();
  if (!c.state.schedule_id) return Json::array();
  CR_ASSIGN(auto rows, db::build_schedule_view(c.db(), *c.state.schedule_id));
  std::string text;
  JsonWriter w(text);
  server::write_schedule_view(rows, w);
  auto json = parse_json_strict(text);
  if (!json) return unexpected(CommandError(json.error()));
  return std::move(json).value();
}

// Each schedule goes through schedule_to_json, in the order list_schedules returns.
CommandOutcome list(CommandContext& ctx) {
  auto engine = ctx.engine();
  auto guard = engine->lock();
  CR_ASSIGN(auto schedules, db::list_schedules(guard.controller().db()));
  return json_list(schedules, db::schedule_to_json);
}

// Arguments are read before the lock, so a bad name fails without touching the store. The row is
// inserted with null scheduled_for and notes, read back, and then made current. The answer is the
// new id as a JSON string.
CommandOutcome create(CommandContext& ctx) {
  CR_ASSIGN(std::string given, ctx.args.text("name"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  const std::string id = new_uuid_v4();
  const std::string now = now_rfc3339();
  CR_TRY(db::execute(c.db(),
                     "INSERT INTO schedules (id, name, scheduled_for, notes, created_at, updated_at) "
                     "VALUES (?1, ?2, NULL, NULL, ?3, ?4)",
                     {id, schedule_name(given), now, now}));
  CR_ASSIGN(auto stored, db::get_schedule(c.db(), id));
  // A row that cannot be read back right after the insert is reported as missing, and the schedule
  // is not switched to.
  if (!stored) return db::no_row_error();
  CR_TRY(db::switch_schedule(c, id));
  return Json(id);
}

// switch_schedule decides what an unknown id does; the tests expect null, an unchanged rev and the
// same current schedule.
CommandOutcome switch_to(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("scheduleId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  CR_TRY(db::switch_schedule(guard.controller(), id));
  return Json(nullptr);
}

// Schedule names are not part of the live state: nothing to publish.
CommandOutcome rename(CommandContext& ctx) {
  // An unknown id updates no row and the command still answers null.
  CR_ASSIGN(std::string id, ctx.args.text("scheduleId"));
  CR_ASSIGN(std::string given, ctx.args.text("name"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  CR_TRY(db::execute(guard.controller().db(), "UPDATE schedules SET name = ?1, updated_at = ?2 WHERE id = ?3",
                     {schedule_name(given), now_rfc3339(), id}));
  return Json(nullptr);
}

// Items are deleted before their schedule. When the deleted schedule was current, another schedule
// takes its place if one exists; otherwise the live state is emptied.
CommandOutcome remove(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("scheduleId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  CR_TRY(db::execute(c.db(), "DELETE FROM schedule_items WHERE schedule_id = ?1", {id}));
  CR_TRY(db::execute(c.db(), "DELETE FROM schedules WHERE id = ?1", {id}));
  // An empty schedule_id compares unequal to any id, so with no current schedule this path only
  // publishes.
  if (c.state.schedule_id != id) {
    db::publish(c);
    return Json(nullptr);
  }
  CR_ASSIGN(auto remaining, db::list_schedules(c.db()));
  if (!remaining.empty()) {
    // The new current schedule is the first one in list_schedules order.
    CR_TRY(db::switch_schedule(c, remaining.front().id));
    return Json(nullptr);
  }
  // Nothing is left to show, so every index goes to -1 (nothing active, on a slide or previewed)
  // and both slide lists are emptied before publishing.
  db::LiveState& s = c.state;
  s.schedule_id.reset();
  s.schedule.clear();
  s.active_item_index = -1;
  s.current_slide_index = -1;
  s.preview_item_index = -1;
  s.active_slides.clear();
  s.preview_slides.clear();
  db::publish(c);
  return Json(nullptr);
}

// An unknown song answers null and adds nothing. An existing song presentation whose payload has
// the same songId is reused, so adding one song twice gives two rows that share one presentation.
CommandOutcome add_song(CommandContext& ctx) {
  CR_ASSIGN(std::string song_id, ctx.args.text("songId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  CR_ASSIGN(auto song, db::get_song_header(c.db(), song_id));
  if (!song) return Json(nullptr);
  CR_ASSIGN(auto existing, db::find_presentation_by_payload(c.db(), "song", "songId", song_id));
  std::string presentation_id;
  if (existing) {
    presentation_id = existing->id;
  } else {
    presentation_id = new_uuid_v4();
    // A new song presentation takes the song's title and default theme; its payload holds only the
    // songId.
    CR_TRY(db::insert_presentation(c.db(), presentation_id, "song", song->title, song->default_theme_id,
                                   dump_json(Json{{"songId", song_id}})));
  }
  CR_TRY(db::add_to_schedule(c, presentation_id));
  return Json(nullptr);
}

// The payload may be an object or a positional array, as parsed by kScripturePayload. Each call
// makes a new presentation, so the same passage added twice gives two presentations.
CommandOutcome add_scripture(CommandContext& ctx) {
  CR_ASSIGN(db::ScripturePayload p,
            ctx.args.record("payload", kScripturePayload));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  // For example, JHN chapter 3, verses 16 to 18 gives "John 3:16-18"; a book missing from the
  // translation's names keeps its id, so XYZ 1:9-2 becomes "XYZ 1:9-2".
  const std::string title = db::book_display_name({p.book_id, p.chapter, p.verse_start, p.verse_end},
                                                  db::localized_book_names(p.translation_id));
  const std::string presentation_id = new_uuid_v4();
  CR_TRY(db::insert_presentation(c.db(), presentation_id, "scripture", title, std::nullopt,
                                 dump_json(db::scripture_payload_to_json(p))));
  CR_TRY(db::add_to_schedule(c, presentation_id));
  return Json(nullptr);
}

// A row whose presentation does not exist would break every later rebuild of
// the schedule, so an unknown presentation is refused.
CommandOutcome add_presentation(CommandContext& ctx) {
  CR_ASSIGN(std::string presentation_id, ctx.args.text("presentationId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  CR_ASSIGN(auto p, db::get_presentation(c.db(), presentation_id));
  // Nothing is added to the schedule when the presentation is unknown.
  if (!p) return unexpected(CommandError(std::string(kPresentationNotFound)));
  CR_TRY(db::add_to_schedule(c, presentation_id));
  return Json(nullptr);
}

// An unknown media id answers null and adds nothing. A null fill counts as absent. An existing
// media presentation for the same file is reused, and its payload is rewritten only when the fill
// changes; muted is kept.
CommandOutcome add_media(CommandContext& ctx) {
  CR_ASSIGN(std::string media_id, ctx.args.text("mediaId"));
  CR_ASSIGN(auto given_fill, ctx.args.opt_text("fill"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  CR_ASSIGN(auto asset, db::get_media_asset(c.db(), media_id));
  if (!asset) return Json(nullptr);
  // With no fill given, an image gets "contain" and a video gets "cover". A given fill, even "",
  // is stored as it is.
  const std::string fill = given_fill ? *given_fill : std::string(default_fill(asset));
  CR_ASSIGN(auto existing, db::find_presentation_by_payload(c.db(), "media", "mediaId", media_id));
  std::string presentation_id;
  if (existing) {
    presentation_id = existing->id;
    const Json payload = db::parse_payload(existing->payload);
    // A stored payload without a fill text compares unequal, so it is rewritten with the new fill.
    if (db::payload_text(payload, "fill") != fill)
      CR_TRY(write_payload(c.db(), presentation_id, media_payload_text(media_id, fill, stored_muted(payload))));
  } else {
    presentation_id = new_uuid_v4();
    // A new media presentation is titled with the file name and starts unmuted.
    CR_TRY(db::insert_presentation(c.db(), presentation_id, "media", asset->file_name, std::nullopt,
                                   media_payload_text(media_id, fill, false)));
  }
  CR_TRY(db::add_to_schedule(c, presentation_id));
  return Json(nullptr);
}

// The fill is stored as given, with no check against known values. An unknown item or a non-media
// row answers null and changes nothing. Muted is carried over, and the view is reloaded so the
// live rows pick up the new payload.
CommandOutcome set_media_fill(CommandContext& ctx) {
  CR_ASSIGN(std::string item_id, ctx.args.text("itemId"));
  CR_ASSIGN(std::string fill, ctx.args.text("fill"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  CR_ASSIGN(auto row, find_media_row(c.db(), item_id));
  if (!row) return Json(nullptr);
  CR_TRY(write_payload(c.db(), row->presentation_id,
                       media_payload_text(row->media_id, fill, stored_muted(row->payload))));
  CR_TRY(db::reload_schedule_view(c));
  return Json(nullptr);
}

CommandOutcome set_media_muted(CommandContext& ctx) {
  CR_ASSIGN(std::string item_id, ctx.args.text("itemId"));
  CR_ASSIGN(bool muted, ctx.args.boolean("muted"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  CR_ASSIGN(auto row, find_media_row(c.db(), item_id));
  if (!row) return Json(nullptr);
  CR_ASSIGN(auto asset, db::get_media_asset(c.db(), row->media_id));
  // The stored fill is normalized using the asset's type, and a missing asset counts as an image.
  // In the tests an image stored with "sideways" comes back as "contain" after a mute change.
  const std::string fill =
      db::normalize_media_fill(db::payload_text(row->payload, "fill"), asset ? asset->media_type : "image");
  CR_TRY(write_payload(c.db(), row->presentation_id, media_payload_text(row->media_id, fill, muted)));
  CR_TRY(db::reload_schedule_view(c));
  return Json(nullptr);
}

// Needs a current schedule; without one, the command answers null and leaves the rows alone.
// Remaining positions are renumbered, so after the middle of three rows is removed they read 0 and
// 1. item_removed then updates the live state.
CommandOutcome remove_item(CommandContext& ctx) {
  CR_ASSIGN(std::string item_id, ctx.args.text("itemId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  if (!c.state.schedule_id) return Json(nullptr);
  const std::string schedule_id = *c.state.schedule_id;
  CR_TRY(db::delete_schedule_item(c.db(), item_id));
  CR_TRY(db::renumber_schedule_items(c.db(), schedule_id));
  CR_TRY(db::touch_schedule(c.db(), schedule_id));
  CR_TRY(db::item_removed(c));
  return Json(nullptr);
}

CommandOutcome move_item(CommandContext& ctx) {
  CR_ASSIGN(std::string item_id, ctx.args.text("itemId"));
  // take_i64_arg rejects a missing newIndex and a non-integer value such as 1.5.
  CR_ASSIGN(std::int64_t new_index, take_i64_arg(ctx.args.command(), "newIndex", ctx.call.body));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  if (!c.state.schedule_id) return Json(nullptr);
  const std::string schedule_id = *c.state.schedule_id;
  CR_ASSIGN(bool moved, db::move_schedule_item(c.db(), schedule_id, item_id, new_index));
  // Only a real move touches the schedule, but items_reordered runs every time, so in the tests
  // even an unknown item raises rev by one.
  if (moved) CR_TRY(db::touch_schedule(c.db(), schedule_id));
  CR_TRY(db::items_reordered(c));
  return Json(nullptr);
}

}  // namespace

// Each schedule command is registered as needing the engine, so ctx.engine() is available in every
// handler above.
void add_schedule_commands(std::vector<CommandSpec>& t) {
  t.push_back({"schedule:get", Needs::engine, false, get});
  t.push_back({"schedule:list", Needs::engine, false, list});
  t.push_back({"schedule:create", Needs::engine, false, create});
  t.push_back({"schedule:switch", Needs::engine, false, switch_to});
  t.push_back({"schedule:rename", Needs::engine, false, rename});
  t.push_back({"schedule:delete", Needs::engine, false, remove});
  t.push_back({"schedule:addSong", Needs::engine, false, add_song});
  t.push_back({"schedule:setMediaFill", Needs::engine, false, set_media_fill});
  t.push_back({"schedule:removeItem", Needs::engine, false, remove_item});
  t.push_back({"schedule:moveItem", Needs::engine, false, move_item});
  t.push_back({"schedule:addScripture", Needs::engine, false, add_scripture});
  t.push_back({"schedule:addPresentation", Needs::engine, false, add_presentation});
  t.push_back({"schedule:addMedia", Needs::engine, false, add_media});
  t.push_back({"schedule:setMediaMuted", Needs::engine, false, set_media_muted});
}

}  // namespace cr::desktop
