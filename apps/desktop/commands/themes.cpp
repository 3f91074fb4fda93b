// The theme commands: list, save, delete, and the default theme of each
// presentation type.
#include "commands/commands.hpp"
#include "commands/theme_input.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/schedule_ops.hpp"
#include "dispatch/engine_state.hpp"
#include "cr/db/repos/themes.hpp"
#include "cr/db/settings.hpp"

namespace cr::desktop {
namespace {

constexpr std::string_view kBuiltinRefusal = "Built-in themes cannot be deleted";

CommandResult themes_list(CommandContext& ctx) {
  auto engine = find_engine(ctx.states);
  db::StoreResult<std::vector<db::Theme>> themes = [&] {
    auto guard = engine->lock();
    return db::list_themes(guard.controller().db());
  }();
  if (!themes) return unexpected(themes.error().message);
  Json out = Json::array();
  for (const db::Theme& t : *themes) out.push_back(db::theme_to_json(t));
  return out;
}

CommandResult themes_save(CommandContext& ctx) {
  CR_ASSIGN(db::ThemeInput input, ctx.args.record<db::ThemeInput>("theme", kThemeInputFields, read_theme_input));
  auto guard = find_engine(ctx.states)->lock();
  db::Controller& c = guard.controller();
  auto id = db::save_theme(c.db(), input);
  if (!id) return unexpected(id.error().message);
  if (auto r = db::rebuild_decks_and_notify(c); !r) return unexpected(r.error().message);
  return Json(*id);
}

CommandResult themes_delete(CommandContext& ctx) {
  CR_ASSIGN(std::string id, ctx.args.text("id"));
  auto guard = find_engine(ctx.states)->lock();
  db::Controller& c = guard.controller();
  auto theme = db::get_theme(c.db(), id);
  if (!theme) return unexpected(theme.error().message);
  if (*theme) {
    if ((*theme)->is_builtin) return unexpected(std::string(kBuiltinRefusal));
    if (auto r = db::delete_theme(c.db(), id); !r) return unexpected(r.error().message);
  }
  if (auto r = db::rebuild_decks_and_notify(c); !r) return unexpected(r.error().message);
  return Json(nullptr);
}

CommandResult themes_defaults(CommandContext& ctx) {
  auto guard = find_engine(ctx.states)->lock();
  sqlite3* db = guard.controller().db();
  Json out = Json::object();
  for (std::string_view key : db::kDefaultThemeKeys)
    out[std::string(key.substr(key.find('.') + 1))] = json_opt(db::get_setting_opt_string(db, key, std::nullopt));
  return out;
}

CommandResult themes_set_default(CommandContext& ctx) {
  CR_ASSIGN(std::string type, ctx.args.text("type"));
  CR_ASSIGN(std::optional<std::string> theme_id, ctx.args.opt_text("themeId"));
  auto guard = find_engine(ctx.states)->lock();
  db::Controller& c = guard.controller();
  if (auto r = db::set_setting_opt_string(c.db(), "defaultTheme." + type, theme_id); !r)
    return unexpected(r.error().message);
  if (auto r = db::rebuild_decks_and_notify(c); !r) return unexpected(r.error().message);
  return Json(nullptr);
}

}  // namespace

void add_theme_commands(std::vector<CommandSpec>& t) {
  t.push_back({"themes:list", kEngineState, Locking::held, false, themes_list});
  t.push_back({"themes:save", kEngineState, Locking::held, false, themes_save});
  t.push_back({"themes:delete", kEngineState, Locking::held, false, themes_delete});
  t.push_back({"themes:defaults", kEngineState, Locking::held, false, themes_defaults});
  t.push_back({"themes:setDefault", kEngineState, Locking::held, false, themes_set_default});
}

}  // namespace cr::desktop
