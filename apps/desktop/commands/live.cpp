// Live control and the countdown: preview, go live, next and previous slide,
// output mode, banner, and the countdown's start, stop, resume and last settings.
#include "commands/answer.hpp"
#include "commands/commands.hpp"
#include "commands/live_input.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/settings.hpp"

namespace cr::desktop {
namespace {

// Setting key whose stored JSON countdown:getLastConfig reads back.
constexpr std::string_view kLastCountdownKey = "countdownLastConfig";

CommandOutcome select_preview(CommandContext& ctx) {
  // Arguments are read before the lock is taken, so a missing or mistyped argument returns its
  // error without locking; the other commands keep the same order.
  CR_ASSIGN(std::int64_t item, ctx.args.integer("itemIndex"));
  auto guard = ctx.engine()->lock();
  CR_TRY(db::select_preview(guard.controller(), item));
  return Json(nullptr);
}

CommandOutcome go_live(CommandContext& ctx) {
  CR_ASSIGN(std::int64_t item, ctx.args.integer("itemIndex"));
  CR_ASSIGN(std::optional<std::int64_t> slide, ctx.args.opt_integer("slideIndex"));
  auto guard = ctx.engine()->lock();
  // A missing or null slideIndex goes live at slide 0.
  CR_TRY(db::go_live(guard.controller(), item, slide.value_or(0)));
  return Json(nullptr);
}

CommandOutcome next(CommandContext& ctx) {
  auto guard = ctx.engine()->lock();
  CR_TRY(db::live_next(guard.controller()));
  return Json(nullptr);
}

CommandOutcome prev(CommandContext& ctx) {
  auto guard = ctx.engine()->lock();
  db::live_prev(guard.controller());
  return Json(nullptr);
}

CommandOutcome output_mode(CommandContext& ctx) {
  CR_ASSIGN(const Json* value, ctx.args.raw("mode"));
  auto mode = read_mode_or_live(value);
  // The error goes through ctx.args.error, so its message names the mode argument and the command
  // before the reason.
  if (!mode) return unexpected(CommandError(ctx.args.error("mode", mode.error())));
  auto guard = ctx.engine()->lock();
  // The result of setting the mode is not checked, so an accepted mode always answers null.
  db::set_output_mode(guard.controller(), *mode);
  return Json(nullptr);
}

CommandOutcome set_banner(CommandContext& ctx) {
  // A missing or null presentationId reaches set_banner as none.
  CR_ASSIGN(std::optional<std::string> presentation, ctx.args.opt_text("presentationId"));
  auto guard = ctx.engine()->lock();
  CR_TRY(db::set_banner(guard.controller(), presentation));
  return Json(nullptr);
}

CommandOutcome start_countdown(CommandContext& ctx) {
  CR_ASSIGN(db::CountdownConfig config,
            ctx.args.record("config", kCountdownConfig));
  auto guard = ctx.engine()->lock();
  CR_TRY(db::start_countdown(guard.controller(), std::move(config)));
  return Json(nullptr);
}

CommandOutcome stop_countdown(CommandContext& ctx) {
  auto guard = ctx.engine()->lock();
  // Stopping and resuming check no result and always answer null.
  db::stop_countdown(guard.controller());
  return Json(nullptr);
}

CommandOutcome resume_countdown(CommandContext& ctx) {
  auto guard = ctx.engine()->lock();
  db::resume_countdown(guard.controller());
  return Json(nullptr);
}

// Null when nothing readable is stored; never an error.
CommandOutcome last_countdown_config(CommandContext& ctx) {
  std::optional<Json> stored;
  {
    auto guard = ctx.engine()->lock();
    // Only the read is locked; decoding the stored value happens after the guard is gone.
    stored = db::read_setting_json(guard.controller().db(), kLastCountdownKey);
  }
  if (!stored) return Json(nullptr);
  auto config = stored_countdown_config(*stored);
  // A stored value that is null or does not read as a config answers null, as does an unset key.
  return config ? db::countdown_config_to_json(*config) : Json(nullptr);
}

}  // namespace

// Every live and countdown command needs the engine, since each one takes its lock.
void add_live_commands(std::vector<CommandSpec>& t) {
  t.push_back({"controller:selectPreview", Needs::engine, false, select_preview});
  t.push_back({"controller:setBanner", Needs::engine, false, set_banner});
  t.push_back({"controller:goLive", Needs::engine, false, go_live});
  t.push_back({"controller:next", Needs::engine, false, next});
  t.push_back({"controller:prev", Needs::engine, false, prev});
  t.push_back({"controller:outputMode", Needs::engine, false, output_mode});
}

void add_countdown_commands(std::vector<CommandSpec>& t) {
  t.push_back({"countdown:start", Needs::engine, false, start_countdown});
  t.push_back({"countdown:stop", Needs::engine, false, stop_countdown});
  t.push_back({"countdown:resume", Needs::engine, false, resume_countdown});
  t.push_back({"countdown:getLastConfig", Needs::engine, false, last_countdown_config});
}

}  // namespace cr::desktop
