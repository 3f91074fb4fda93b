// "media:delete": refused while a theme, the logo setting or a media item uses
// the asset; otherwise the row, the file and the thumbnail go.
#include "commands/answer.hpp"
#include "commands/media_commands.hpp"
#include "commands/media_paths.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/repos/media.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/statement.hpp"
#include "cr/server/paths.hpp"

namespace cr::desktop {
namespace fs = std::filesystem;

namespace {

using Refusal = std::optional<std::string>;

// The first theme whose background is this asset refuses the delete, and its name goes into the
// message. No match means no refusal.
db::StoreResult<Refusal> theme_refusal(sqlite3* db, const std::string& id) {
  CR_ASSIGN(db::Statement st, db::query(db, "SELECT name FROM themes WHERE bg_media_id = ?1", {id}));
  CR_ASSIGN(std::optional<std::string> theme, db::first_row<std::string>(st, db::next_text_row));
  if (!theme) return Refusal();
  return Refusal("Still used as the background for theme \"" + *theme + "\"");
}

// The setting is stored as JSON text, either a quoted id or null. Only a string equal to id
// refuses; a missing row, null or another id lets the delete go on.
db::StoreResult<Refusal> logo_refusal(sqlite3* db, const std::string& id) {
  CR_ASSIGN(db::Statement st, db::query(db, "SELECT value FROM settings WHERE key = ?1", {"logoMediaId"}));
  CR_ASSIGN(std::optional<std::string> value, db::first_row<std::string>(st, db::next_text_row));
  if (!value) return Refusal();
  auto logo = db::parse_opt_string_json(*value);
  if (logo && *logo == id) return Refusal("Still set as the Logo-mode image");
  return Refusal();
}

// Every stored media presentation counts, whether a schedule still holds it or not.
db::StoreResult<Refusal> media_item_refusal(sqlite3* db, const std::string& id) {
  // Payloads that are not JSON objects, or that lack a string mediaId, are skipped, so one
  // unreadable row never blocks a delete.
  CR_ASSIGN(db::Statement st, db::query(db, "SELECT payload FROM presentations WHERE type = 'media'"));
  CR_ASSIGN(std::vector<std::string> payloads, db::collect_rows<std::string>(st, db::next_text_row));
  for (const std::string& text : payloads) {
    auto payload = parse_json_strict(text);
    if (!payload || !payload->is_object()) continue;
    auto media_id = payload->find("mediaId");
    if (media_id != payload->end() && media_id->is_string() && media_id->get<std::string>() == id)
      return Refusal("Still added to the schedule as a media item");
  }
  return Refusal();
}

}  // namespace

CommandOutcome media_delete(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto guard = ctx.engine()->lock();
  sqlite3* db = guard.controller().db();

  // Both are read before the row goes, because the file and thumbnail removal afterwards rests on
  // what they hold.
  CR_ASSIGN(std::optional<db::MediaAsset> asset, db::get_media_asset(db, id));
  CR_ASSIGN(std::optional<std::string> stored_path, db::get_media_path(db, id));
  // The checks run in order, and the first refusal answers before anything is deleted, so row,
  // file and thumbnail stay.
  for (auto check : {theme_refusal, logo_refusal, media_item_refusal}) {
    CR_ASSIGN(Refusal refusal, check(db, id));
    if (refusal) return unexpected(CommandError(std::move(*refusal)));
  }
  CR_TRY(db::execute(db, "DELETE FROM media_assets WHERE id = ?1", {id}));
  // An unknown id has no stored path: the DELETE removed nothing and null is still answered.
  if (!stored_path) return Json(nullptr);

  const fs::path& media = guard->media_folder;
  // Removes the copy only when the joined path lies inside the media folder, so a stored "../x" or
  // an absolute path removes nothing.
  remove_inside(media, server::join_path(media, *stored_path));
  // The thumbnail name is built from the id, so only a single-file-name id is used; "../x" would
  // otherwise name x.png in the media folder itself.
  if (asset && asset->has_thumbnail && is_safe_file_id(id)) remove_inside(media / "thumbnails", thumbnail_file(media, id));
  return Json(nullptr);
}

}  // namespace cr::desktop
