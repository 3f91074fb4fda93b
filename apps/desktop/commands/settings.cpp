// Settings commands: the operator window's settings record, any setting by
// key, and the on-screen clock.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/settings.hpp"

namespace cr::desktop {
namespace {

constexpr std::string_view kStageEnabledKey = "stageEnabled";
constexpr std::string_view kStageEnabledRefusal =
    "The stage display is disabled (beta) \xE2\x80\x94 it cannot be enabled yet.";

// The store is read while the engine lock is held, and the guard is released at the end of the
// inner block, so the record is turned into JSON unlocked. The read reports no error, so nothing
// in this command can fail.
CommandOutcome get_all(CommandContext& ctx) {
  db::AppSettings settings;
  {
    auto guard = ctx.engine()->lock();
    settings = db::get_app_settings(guard.controller().db());
  }
  return db::app_settings_to_json(settings);
}

CommandOutcome set(CommandContext& ctx) {
  CR_ASSIGN(std::string key, ctx.args.text("key"));
  CR_ASSIGN(Json value, ctx.args.any("value"));
  // The key match is exact and case-sensitive, so "StageEnabled" is an ordinary key. Only a JSON
  // boolean true is refused, and that happens before the lock, so a refused call writes nothing
  // and closes no window. The string "true" is stored like any other value.
  const bool stage_key = key == kStageEnabledKey;
  if (stage_key && value.is_boolean() && value.get<bool>())
    return unexpected(CommandError(std::string(kStageEnabledRefusal)));
  {
    auto guard = ctx.engine()->lock();
    CR_TRY(db::set_setting_json(guard.controller().db(), key, value));
  }
  // Any stored value but true reads as disabled: the stage window goes. The
  // setting is stored whatever the window does.
  if (stage_key) (void)ctx.host.request_window_close("stage");
  return Json(nullptr);
}

// Both arguments are read before locking, so a missing or mistyped one leaves the store and the
// live clock untouched. The live clock moves only after both settings are written.
CommandOutcome set_clock(CommandContext& ctx) {
  CR_ASSIGN(bool enabled, ctx.args.boolean("enabled"));
  CR_ASSIGN(std::string position, ctx.args.text("position"));
  auto guard = ctx.engine()->lock();
  db::Controller& c = guard.controller();
  CR_TRY(db::set_setting_bool(c.db(), "clockEnabled", enabled));
  CR_TRY(db::set_setting_string(c.db(), "clockPosition", position));
  db::set_clock(c, enabled, std::move(position));
  return Json(nullptr);
}

}  // namespace

void add_settings_commands(std::vector<CommandSpec>& t) {
  t.push_back({"settings:getAll", Needs::engine, false, get_all});
  t.push_back({"settings:set", Needs::engine, false, set});
  t.push_back({"settings:setClock", Needs::engine, false, set_clock});
}

}  // namespace cr::desktop
