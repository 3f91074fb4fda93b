/*
 * Starts, stops and resumes the live countdown. countdown_target_at turns a signed duration into
 * an RFC 3339 end time with milliseconds, and refuses any target outside the years 1 to 9999.
 * start_countdown saves the config under the countdownLastConfig setting before it changes the
 * live state, so a failed save leaves the state untouched. It then switches the output to the
 * countdown and publishes.
 */
#include <chrono>

#include "cr/common/time.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/settings.hpp"

namespace cr::db {

StoreResult<std::string> countdown_target_at(std::int64_t duration_seconds, MillisTime now) {
  using namespace std::chrono;
  // The bounds are the first millisecond of year 1 and the last millisecond of year 9999, both
  // measured from the epoch.
  const MillisTime earliest(sys_days(year(1) / January / 1).time_since_epoch());
  const MillisTime latest = MillisTime(sys_days(year(10000) / January / 1).time_since_epoch()) - milliseconds(1);
  // Both bounds in whole seconds from now: truncation rounds towards now, so
  // the target stays inside them; no product of the duration is formed first.
  if (duration_seconds > duration_cast<seconds>(latest - now).count())
    return wrapped_error("Countdown duration is too long: the countdown would end after the year 9999");
  // A negative duration is accepted as long as the target stays at or after year 1; such a
  // countdown has already ended.
  if (duration_seconds < duration_cast<seconds>(earliest - now).count())
    return wrapped_error(
        "Countdown duration is too far below zero: the countdown would have ended before the year 1");
  return format_rfc3339_millis(now + seconds(duration_seconds));
}

Json countdown_config_to_json(const CountdownConfig& config) {
  Json j = Json::object();
  j["label"] = json_opt(config.label);
  j["finishedMessage"] = json_opt(config.finished_message);
  j["durationSeconds"] = config.duration_seconds;
  j["bgMediaId"] = json_opt(config.bg_media_id);
  j["bgMediaType"] = json_opt(config.bg_media_type);
  j["bgFill"] = config.bg_fill;
  j["bgColor"] = config.bg_color;
  j["textColor"] = config.text_color;
  j["showProgressRing"] = config.show_progress_ring;
  return j;
}

StoreResult<void> start_countdown(Controller& c, CountdownConfig config) {
  CR_ASSIGN(std::string target,
            countdown_target_at(config.duration_seconds, std::chrono::floor<std::chrono::milliseconds>(now_utc())));
  CR_TRY(set_setting_json(c.db(), "countdownLastConfig", countdown_config_to_json(config)));
  c.state.countdown = CountdownState{std::move(config), std::move(target)};
  c.state.output_mode = OutputMode::Countdown;
  publish(c);
  return {};
}

void stop_countdown(Controller& c) {
  c.state.countdown.reset();
  // A mode chosen after the countdown started is kept; only a countdown output falls back to
  // clear.
  if (c.state.output_mode == OutputMode::Countdown) c.state.output_mode = OutputMode::Clear;
  publish(c);
}

void resume_countdown(Controller& c) {
  // Without a stored countdown there is nothing to show, so the mode stays as it is and nothing is
  // published.
  if (!c.state.countdown) return;
  c.state.output_mode = OutputMode::Countdown;
  publish(c);
}

}  // namespace cr::db
