// Display and stage-window commands: the monitor list, the monitors chosen for
// the output and stage windows, the stage window's toggle and its layout. The
// engine lock covers only the settings; windows and events come after it.
#include "commands/commands.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/settings.hpp"
#include "dispatch/command_error.hpp"
#include "displays/monitor.hpp"
#include "displays/placement.hpp"
#include "displays/window_system.hpp"

namespace cr::desktop {
namespace {

// Each id key holds the monitor identifier chosen for a window, or none; its info key holds that
// monitor's name and bounds as store_display_choice last found them listed.
constexpr std::string_view kMainKey = "displays.main";
constexpr std::string_view kMainInfoKey = "displays.main.info";
constexpr std::string_view kStageKey = "displays.stage";
constexpr std::string_view kStageInfoKey = "displays.stage.info";
// The refusal toggle_stage returns while the stageEnabled setting is false or unset.
constexpr std::string_view kStageDisabled =
    "The stage display is disabled \xE2\x80\x94 enable it in Settings \xE2\x86\x92 Stage display.";

// An unset choice answers JSON null, so the get commands return an integer identifier or null.
Json opt_id_json(std::optional<std::int64_t> id) { return id ? Json(*id) : Json(nullptr); }

// The position only names monitors without a usable name: the third listed monitor with no name or
// an empty one is labelled "Display 3". With primary_id unset, isPrimary is false for every
// monitor.
Json display_info(const ListedMonitor& listed, std::size_t position, std::optional<std::int64_t> primary_id) {
  const std::int64_t id = monitor_id(listed.monitor);
  const auto& name = listed.monitor.name;
  Json j = Json::object();
  j["id"] = id;
  j["label"] = name && !name->empty() ? *name : "Display " + std::to_string(position);
  j["bounds"] = db::bounds_to_json(listed.monitor.bounds);
  j["isPrimary"] = primary_id == id;
  j["workArea"] = db::bounds_to_json(listed.work_area);
  return j;
}

// Every path answers an array: no window system or a failed listing gives an empty one rather than
// an error.
CommandOutcome list_displays(CommandContext& ctx) {
  Json out = Json::array();
  WindowSystem* ws = ctx.host.window_system();
  if (!ws) return out;
  auto listed = ws->list_monitors();
  if (!listed) return out;
  std::optional<std::int64_t> primary_id;
  // The primary lookup can fail or find none; either way primary_id stays unset and no entry is
  // marked primary.
  if (auto primary = ws->primary_monitor(); primary && *primary) primary_id = monitor_id(**primary);
  for (std::size_t i = 0; i < listed->size(); ++i) out.push_back(display_info((*listed)[i], i + 1, primary_id));
  return out;
}

CommandOutcome get_display_setting(CommandContext& ctx, std::string_view key) {
  auto guard = ctx.engine()->lock();
  return opt_id_json(db::get_setting_opt_i64(guard.controller().db(), key));
}

CommandOutcome get_display(CommandContext& ctx) { return get_display_setting(ctx, kMainKey); }
CommandOutcome get_stage_display(CommandContext& ctx) { return get_display_setting(ctx, kStageKey); }

// Stores the chosen identifier and, when a listed monitor has it, that
// monitor's record; a record of an earlier choice stays otherwise.
// The monitors are listed before the lock is taken: window-system calls may
// wait for the main thread.
db::StoreResult<void> store_display_choice(CommandContext& ctx, std::optional<std::int64_t> id,
                                           std::string_view key, std::string_view info_key) {
  // The record stays empty when no id was given, the host has no window system, listing fails or
  // no listed monitor has the id; then only the id is written.
  std::optional<db::DisplayRecord> record;
  if (WindowSystem* ws = ctx.host.window_system(); id && ws) {
    if (auto listed = ws->list_monitors()) {
      for (const auto& m : *listed) {
        if (monitor_id(m.monitor) != *id) continue;
        record = db::DisplayRecord{m.monitor.name.value_or(""), m.monitor.bounds};
        break;
      }
    }
  }
  auto guard = ctx.engine()->lock();
  sqlite3* db = guard.controller().db();
  CR_TRY(db::set_display_setting(db, key, id));
  // CR_TRY returns on a failed id write, so here the record is never written without the id.
  if (record) CR_TRY(db::set_display_record_setting(db, info_key, *record));
  return {};
}

// The stored stage choice, with the identifier and the recorded monitor details read under one
// lock so they match.
struct StageChoice {
  std::optional<std::int64_t> id;
  std::optional<db::DisplayRecord> record;
};

// Takes the engine lock itself: call it with the lock released.
StageChoice read_stage_display_choice(db::SharedEngineCell& engine) {
  auto guard = engine.lock();
  sqlite3* db = guard.controller().db();
  return {db::get_setting_opt_i64(db, kStageKey), db::get_stage_display_record(db, std::nullopt)};
}

struct Screens {
  std::vector<Monitor> monitors;
  std::optional<Monitor> primary;
};

// The second listing, made after the lock is released.
Expected<Screens, std::string> read_screens(WindowSystem& ws) {
  CR_ASSIGN(std::vector<ListedMonitor> listed, ws.list_monitors());
  CR_ASSIGN(std::optional<Monitor> primary, ws.primary_monitor());
  return Screens{plain_monitors(listed), std::move(primary)};
}

// Stores the choice first; only if an output window is open are the screens listed again and the
// window placed fullscreen or windowed, as plan_output_window decides.
CommandOutcome set_display(CommandContext& ctx) {
  CR_ASSIGN(std::optional<std::int64_t> id, ctx.args.opt_integer("displayId"));
  CR_TRY(store_display_choice(ctx, id, kMainKey, kMainInfoKey));
  WindowSystem* ws = ctx.host.window_system();
  std::unique_ptr<PlaceableWindow> output = ws ? ws->find_window("output") : nullptr;
  // Without an open output window the stored choice is the only effect.
  if (!output) return Json(nullptr);
  CR_ASSIGN(Screens screens, read_screens(*ws));
  CR_ASSIGN(OutputPlacement plan, plan_output_window(screens.monitors, screens.primary, id));
  CR_TRY(plan.fullscreen ? place_fullscreen(*output, plan.monitor) : place_windowed(*output, plan.monitor));
  return Json(nullptr);
}

// Unlike set_display, this plans from the choice read back from the store, so a record kept from
// an earlier choice reaches plan_moved_stage_window.
CommandOutcome set_stage_display(CommandContext& ctx) {
  CR_ASSIGN(std::optional<std::int64_t> id, ctx.args.opt_integer("displayId"));
  CR_TRY(store_display_choice(ctx, id, kStageKey, kStageInfoKey));
  WindowSystem* ws = ctx.host.window_system();
  std::unique_ptr<PlaceableWindow> stage = ws ? ws->find_window("stage") : nullptr;
  if (!stage) return Json(nullptr);
  // Read after storing, so it sees the identifier just written; store_display_choice's guard is
  // already gone, and this read takes the lock itself.
  const StageChoice choice = read_stage_display_choice(*ctx.engine());
  CR_ASSIGN(Screens screens, read_screens(*ws));
  CR_ASSIGN(Monitor chosen, plan_moved_stage_window(screens.monitors, screens.primary, choice.id, choice.record));
  CR_TRY(place_windowed(*stage, chosen));
  return Json(nullptr);
}

// Opens the stage window when it is closed and closes it when it is open, answering whether it is
// open afterwards; stageEnabled must be true first.
CommandOutcome toggle_stage(CommandContext& ctx) {
  auto engine = ctx.engine();
  bool enabled = false;
  {
    // The guard lives only in this block, so the window calls and read_stage_display_choice below
    // run with the lock released.
    auto guard = engine->lock();
    enabled = db::get_setting_bool(guard.controller().db(), "stageEnabled", false);
  }
  if (!enabled) return unexpected(std::string(kStageDisabled));
  WindowSystem* ws = ctx.host.window_system();
  // A host without windows has no monitor to open it on.
  if (!ws) return unexpected(std::string(kNoMonitorsForStage));
  if (ws->find_window("stage")) {
    // Closed before the answer, so that "stage:isOpen" agrees with it at once;
    // "stage:open" false follows from the window's own end.
    CR_TRY(ctx.host.request_window_close("stage"));
    return Json(false);
  }
  const StageChoice choice = read_stage_display_choice(*engine);
  // A failed open returns its error before the event, so "stage:open" true is emitted only after
  // the window opened.
  CR_TRY(ws->open_stage_window(choice.id, choice.record));
  ctx.host.emit_event("stage:open", Json(true));
  return Json(true);
}

CommandOutcome stage_is_open(CommandContext& ctx) {
  WindowSystem* ws = ctx.host.window_system();
  return Json(ws != nullptr && ws->find_window("stage") != nullptr);
}

CommandOutcome set_stage_layout(CommandContext& ctx) {
  CR_ASSIGN(bool enabled, ctx.args.boolean("enabled"));
  {
    // The write has its own block, so the lock is released before the event; a failed write
    // returns with no event.
    auto guard = ctx.engine()->lock();
    CR_TRY(db::set_setting_bool(guard.controller().db(), "stageLayout", enabled));
  }
  ctx.host.emit_event("stage:layout", Json(enabled));
  return Json(nullptr);
}

}  // namespace

// displays:list and stage:isOpen take Needs::nothing because they never touch the engine; the
// others read or write settings under its lock.
void add_display_commands(std::vector<CommandSpec>& t) {
  t.push_back({"displays:list", Needs::nothing, false, list_displays});
  t.push_back({"settings:getDisplay", Needs::engine, false, get_display});
  t.push_back({"settings:setDisplay", Needs::engine, false, set_display});
  t.push_back({"settings:getStageDisplay", Needs::engine, false, get_stage_display});
  t.push_back({"settings:setStageDisplay", Needs::engine, false, set_stage_display});
  t.push_back({"stage:toggle", Needs::engine, false, toggle_stage});
  t.push_back({"stage:isOpen", Needs::nothing, false, stage_is_open});
  t.push_back({"settings:setStageLayout", Needs::engine, false, set_stage_layout});
}

}  // namespace cr::desktop
