// Presentation and sermon-folder commands: sermons and announcements, their
// lists and search, and the folder tree sermons are filed in.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "commands/content_input.hpp"
#include "commands/folder_depth.hpp"
#include "cr/common/time.hpp"
#include "cr/common/uuid.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/repos/folders.hpp"
#include "cr/db/repos/presentations.hpp"

namespace cr::desktop {
namespace {

// Carries out the sermon, announcement and sermon-folder commands against the engine's SQLite
// store, and add_presentation_commands registers them under their command names. Each handler
// reads its arguments first, then takes the engine lock and holds it for all of its reads and
// writes, so its existence and depth checks and its writes run under one lock. A refusal comes
// back as a CommandError holding one of the fixed messages below. Deleting a presentation and
// saving a sermon then refresh the controller's schedule state; the other commands only touch
// tables.
constexpr std::string_view kSermonNotFound = "Sermon not found";
constexpr std::string_view kOnlySermonsMove = "Only sermons can be moved between folders";
constexpr std::string_view kTargetFolderNotFound = "Target folder not found";
constexpr std::string_view kParentFolderNotFound = "Parent folder not found";
constexpr std::string_view kFolderHasSubfolders = "Folder still has subfolders";
constexpr std::string_view kFolderHasSermons = "Folder still has sermons in it";

// Turns a fixed message into the error value a handler returns, so the caller's answer is that
// text alone; the tests see it as "error: " followed by the message.
Unexpected<CommandError> refuse(std::string_view message) { return unexpected(CommandError(std::string(message))); }

std::string nesting_message() {
  // Follows kMaxFolderLevels; with it at 3 this reads "Folders can only be nested 3 levels deep",
  // the exact text the tests expect.
  return "Folders can only be nested " + std::to_string(kMaxFolderLevels) + " levels deep";
}

// Whether the statement yields a row.
db::StoreResult<bool> yields_row(sqlite3* db, std::string_view sql, std::string_view param) {
  // Answers whether the first step produces a row, so an existence check stops at one match
  // instead of counting them; a failing query comes back as the StoreResult error, not as false.
  CR_ASSIGN(db::Statement st, db::query(db, sql, {param}));
  return st.step();
}

Json summaries(const std::vector<db::PresentationSummary>& list) {
  // One JSON object per summary, in the order the store returned them.
  return json_list(list, db::presentation_summary_to_json);
}

CommandOutcome get(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  // An unknown id is not an error: the answer is null, which the tests rely on.
  CR_ASSIGN(auto p, db::get_presentation(guard.controller().db(), id));
  return p ? db::presentation_to_json(*p) : Json(nullptr);
}

CommandOutcome remove(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  // Schedule items go before their presentation so that no schedule is left holding an item for a
  // deleted row.
  CR_TRY(db::execute(c.db(), "DELETE FROM schedule_items WHERE presentation_id = ?1", {id}));
  CR_TRY(db::execute(c.db(), "DELETE FROM presentations WHERE id = ?1", {id}));
  // Reopens the latest schedule after the deletes, so the controller's open schedule matches the
  // tables; the tests see the newest schedule open and the revision rise by one.
  CR_TRY(db::open_latest_schedule(c));
  return Json(nullptr);
}

CommandOutcome save_sermon(CommandContext& ctx) {
  CR_ASSIGN(SermonInput in, ctx.args.record("input", kSermonInput));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  db::Controller& c = guard.controller();
  // A sermon filed under a folder that does not exist would show in no list.
  if (in.folder_id) {
    // Only checked when a folder is given; without one the tests show a resaved sermon keeping its
    // folder and a new one landing at the top level.
    CR_ASSIGN(auto folder, db::get_sermon_folder(c.db(), *in.folder_id));
    if (!folder) return refuse(kTargetFolderNotFound);
  }
  // An absent in.id makes a new sermon and a given one overwrites it; either way the answer is the
  // sermon's id.
  CR_ASSIGN(std::string id, db::save_presentation(c.db(), "sermon", in.title, in.id, in.theme_id, in.folder_id,
                                                  sermon_payload(in.slides)));
  // The sermon save reloads the schedule view; the announcement save below does not, and the tests
  // check that it leaves the revision alone.
  CR_TRY(db::reload_schedule_view(c));
  return Json(id);
}

CommandOutcome save_announcement(CommandContext& ctx) {
  CR_ASSIGN(AnnouncementInput in,
            ctx.args.record("input", kAnnouncementInput));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  // Announcements never get a theme or a folder, so a themeId in the input is dropped, as the
  // tests check.
  CR_ASSIGN(std::string id, db::save_presentation(guard.controller().db(), "announcement", in.title, in.id,
                                                  std::nullopt, std::nullopt, announcement_payload(in)));
  return Json(id);
}

CommandOutcome list_sermons(CommandContext& ctx) {
  CR_ASSIGN(auto folder_id, ctx.args.opt_text("folderId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  // A missing or null folderId lists only top-level sermons; a folder id lists that folder's own
  // sermons, not those of its subfolders, and an unknown id gives an empty list.
  const auto filter = folder_id ? db::FolderFilter::folder(*folder_id) : db::FolderFilter::top_level();
  CR_ASSIGN(auto list, db::list_presentations(guard.controller().db(), "sermon", filter));
  return summaries(list);
}

CommandOutcome search_sermons(CommandContext& ctx) {
  CR_ASSIGN(std::string q, ctx.args.text("query"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  // The tests show the query trimmed and matched regardless of case, and a blank query giving no
  // results.
  CR_ASSIGN(auto list, db::search_sermons(guard.controller().db(), q));
  return summaries(list);
}

CommandOutcome list_announcements(CommandContext& ctx) {
  auto engine = ctx.engine();
  auto guard = engine->lock();
  // Announcements are listed whatever their folder column holds.
  CR_ASSIGN(auto list, db::list_presentations(guard.controller().db(), "announcement", db::FolderFilter::any()));
  return summaries(list);
}

CommandOutcome move_to_folder(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  CR_ASSIGN(auto folder_id, ctx.args.opt_text("folderId"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  sqlite3* db = guard.controller().db();
  CR_ASSIGN(auto p, db::get_presentation(db, id));
  // Checks run in this order, so an unknown id reports "Sermon not found" before the type or the
  // folder is looked at.
  if (!p) return refuse(kSermonNotFound);
  if (p->type != "sermon") return refuse(kOnlySermonsMove);
  if (folder_id) {
    // A query that fails is treated like one that finds nothing, so both refuse with the
    // target-folder message; a null folderId skips this check entirely.
    auto found = yields_row(db, "SELECT id FROM sermon_folders WHERE id = ?1", *folder_id);
    if (!found || !*found) return refuse(kTargetFolderNotFound);
  }
  // Only the folder and updated_at change; binding a null folder_id moves the sermon to the top
  // level.
  CR_TRY(db::execute(db, "UPDATE presentations SET folder_id = ?1, updated_at = ?2 WHERE id = ?3",
                     {folder_id, now_rfc3339(), id}));
  return Json(nullptr);
}

CommandOutcome list_folders(CommandContext& ctx) {
  auto engine = ctx.engine();
  auto guard = engine->lock();
  CR_ASSIGN(auto folders, db::list_sermon_folders(guard.controller().db()));
  // Every folder in one flat list; each entry carries its parentId, from which a caller can build
  // the tree.
  return json_list(folders, db::sermon_folder_to_json);
}

CommandOutcome create_folder(CommandContext& ctx) {
  CR_ASSIGN(FolderInput in, ctx.args.record("input", kFolderInput));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  sqlite3* db = guard.controller().db();
  if (in.parent_id) {
    CR_ASSIGN(auto parent, db::get_sermon_folder(db, *in.parent_id));
    if (!parent) return refuse(kParentFolderNotFound);
    // folder_chain_length counts the parent and its ancestors, stopping at the cap: a root parent
    // gives 1, its child 2, a grandchild 3, so a folder under a grandchild is refused. The tests
    // show a looped chain reaching the cap and a chain broken by a missing parent stopping short.
    CR_ASSIGN(std::int64_t levels, folder_chain_length(db, *parent, kMaxFolderLevels));
    if (levels >= kMaxFolderLevels) return refuse(nesting_message());
  }
  // Names are not checked: an empty or repeated name is stored as given.
  std::string id = new_uuid_v4();
  CR_TRY(db::execute(db, "INSERT INTO sermon_folders (id, name, parent_id, created_at) VALUES (?1, ?2, ?3, ?4)",
                     {id, in.name, in.parent_id, now_rfc3339()}));
  return Json(id);
}

CommandOutcome rename_folder(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  CR_ASSIGN(std::string name, ctx.args.text("name"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  // An unknown id updates no rows and still answers null; the name is stored untrimmed.
  CR_TRY(db::execute(guard.controller().db(), "UPDATE sermon_folders SET name = ?1 WHERE id = ?2", {name, id}));
  return Json(nullptr);
}

// Only an empty folder goes; a check that cannot run refuses the deletion.
CommandOutcome delete_folder(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto engine = ctx.engine();
  auto guard = engine->lock();
  sqlite3* db = guard.controller().db();
  // Subfolders are checked before sermons, so a folder holding both reports its subfolders; an
  // unknown id passes both checks and the delete removes nothing.
  CR_ASSIGN(bool has_subfolders, yields_row(db, "SELECT id FROM sermon_folders WHERE parent_id = ?1", id));
  if (has_subfolders) return refuse(kFolderHasSubfolders);
  // Any presentation filed here counts, whatever its type.
  CR_ASSIGN(bool has_sermons, yields_row(db, "SELECT id FROM presentations WHERE folder_id = ?1", id));
  if (has_sermons) return refuse(kFolderHasSermons);
  CR_TRY(db::execute(db, "DELETE FROM sermon_folders WHERE id = ?1", {id}));
  return Json(nullptr);
}

}  // namespace

// Adds the twelve commands to the table under the names callers use; each one needs the engine.
void add_presentation_commands(std::vector<CommandSpec>& t) {
  t.push_back({"presentations:get", Needs::engine, false, get});
  t.push_back({"presentations:delete", Needs::engine, false, remove});
  t.push_back({"presentations:saveSermon", Needs::engine, false, save_sermon});
  t.push_back({"presentations:saveAnnouncement", Needs::engine, false, save_announcement});
  t.push_back({"presentations:listSermons", Needs::engine, false, list_sermons});
  t.push_back({"presentations:searchSermons", Needs::engine, false, search_sermons});
  t.push_back({"presentations:listAnnouncements", Needs::engine, false, list_announcements});
  t.push_back({"presentations:moveToFolder", Needs::engine, false, move_to_folder});
  t.push_back({"sermonFolders:list", Needs::engine, false, list_folders});
  t.push_back({"sermonFolders:create", Needs::engine, false, create_folder});
  t.push_back({"sermonFolders:rename", Needs::engine, false, rename_folder});
  t.push_back({"sermonFolders:delete", Needs::engine, false, delete_folder});
}

}  // namespace cr::desktop
