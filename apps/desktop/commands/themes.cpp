// The theme commands: list, save, delete, and the default theme of each
// presentation type.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "commands/theme_input.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "cr/db/repos/themes.hpp"
#include "cr/db/settings.hpp"

namespace cr::desktop {
namespace {

constexpr std::string_view kBuiltinRefusal = "Built-in themes cannot be deleted";

// A failed read from the store ends the command with that error instead of a list.
CommandOutcome themes_list(CommandContext& ctx) {
  auto guard = ctx.engine()->lock();
  CR_ASSIGN(auto themes, db::list_themes(guard.controller().db()));
  return json_list(themes, db::theme_to_json);
}

CommandOutcome themes_save(CommandContext& ctx) {
  // The argument is read before the engine is locked, so a malformed theme fails without locking
  // or touching the store.
  CR_ASSIGN(db::ThemeInput input, ctx.args.record("theme", kThemeInput));
  auto guard = ctx.engine()->lock();
  db::Controller& c = guard.controller();
  CR_ASSIGN(std::string id, db::save_theme(c.db(), input));
  CR_TRY(db::rebuild_decks_and_notify(c));
  // The answer is the stored id; for a new theme, that is the id the save chose.
  return Json(id);
}

CommandOutcome themes_delete(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto guard = ctx.engine()->lock();
  db::Controller& c = guard.controller();
  // An unknown id skips the deletion but still runs the rebuild and answers null. A built-in theme
  // is refused before anything is deleted or rebuilt.
  CR_ASSIGN(auto theme, db::get_theme(c.db(), id));
  if (theme) {
    if (theme->is_builtin) return unexpected(CommandError(std::string(kBuiltinRefusal)));
    CR_TRY(db::delete_theme(c.db(), id));
  }
  CR_TRY(db::rebuild_decks_and_notify(c));
  return Json(nullptr);
}

CommandOutcome themes_defaults(CommandContext& ctx) {
  auto guard = ctx.engine()->lock();
  sqlite3* db = guard.controller().db();
  Json out = Json::object();
  // The answer's key is the setting key after its first dot, for example "defaultTheme.song" gives
  // "song". A missing setting gives null.
  for (std::string_view key : db::kDefaultThemeKeys)
    out[std::string(key.substr(key.find('.') + 1))] = json_opt(db::get_setting_opt_string(db, key, std::nullopt));
  return out;
}

CommandOutcome themes_set_default(CommandContext& ctx) {
  CR_ASSIGN(std::string type, ctx.args.text("type"));
  CR_ASSIGN(std::optional<std::string> theme_id, ctx.args.opt_text("themeId"));
  auto guard = ctx.engine()->lock();
  db::Controller& c = guard.controller();
  // The type is not checked, so any text is stored under "defaultTheme." plus that text. A missing
  // or null themeId stores no theme.
  CR_TRY(db::set_setting_opt_string(c.db(), "defaultTheme." + type, theme_id));
  CR_TRY(db::rebuild_decks_and_notify(c));
  return Json(nullptr);
}

}  // namespace

void add_theme_commands(std::vector<CommandSpec>& t) {
  t.push_back({"themes:list", Needs::engine, false, themes_list});
  t.push_back({"themes:save", Needs::engine, false, themes_save});
  t.push_back({"themes:delete", Needs::engine, false, themes_delete});
  t.push_back({"themes:defaults", Needs::engine, false, themes_defaults});
  t.push_back({"themes:setDefault", Needs::engine, false, themes_set_default});
}

}  // namespace cr::desktop
