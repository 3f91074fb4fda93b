#pragma once
// The JSON forms of the live state and of the server's live-channel messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cr/common/json_writer.hpp"
#include "cr/db/controller/live_state.hpp"

namespace cr::server {

struct StateMsg {
  db::LiveState state;
};
struct ErrorMsg {
  std::string message;
};
struct PongMsg {
  std::int64_t rev = 0;
};
using ServerMsg = std::variant<StateMsg, ErrorMsg, PongMsg>;

// Appends the message as one compact JSON object.
void write_server_msg(const ServerMsg& msg, std::string& out);

// {"t":"state","state":...} for that state, written straight from it.
std::string state_message_json(const db::LiveState& state);

void write_live_state(const db::LiveState& state, JsonWriter& w);
// The array of rows; also the reply of the schedule command.
void write_schedule_view(const std::vector<db::ScheduleItemView>& rows, JsonWriter& w);
// The object; also the reply of the countdown's last-configuration command.
void write_countdown_config(const db::CountdownConfig& config, JsonWriter& w);
// The key and its array.
void write_slides(std::string_view key, const std::vector<db::Slide>& slides, JsonWriter& w);
void write_render_theme(const db::RenderTheme& theme, JsonWriter& w);
// The key "clock" and its object.
void write_clock(const db::ClockConfig& clock, JsonWriter& w);
// The key "countdown" and its object or null.
void write_countdown(const std::optional<db::CountdownState>& countdown, JsonWriter& w);

}  // namespace cr::server
