#pragma once
// Messages from live-channel clients: reading them and acting on them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cr/common/json.hpp"
#include "cr/server/hub.hpp"
#include "cr/server/live_query.hpp"
#include "cr/server/outgoing_queue.hpp"

namespace cr::server {

enum class OutputActionKind { logo, black, clear, live };

struct Hello {
  ClientRole role = ClientRole::remote;
  std::optional<std::string> token;
  std::optional<std::string> app_version;
};
struct GoLive {
  std::int64_t item_index = 0;
  std::optional<std::int64_t> slide_index;
};
struct LiveNext {};
struct LivePrev {};
struct OutputAction {
  OutputActionKind action = OutputActionKind::live;
};
struct Ping {};

using ClientMsg = std::variant<Hello, GoLive, LiveNext, LivePrev, OutputAction, Ping>;

// The object form {"t":...} or the array form ["tag", fields...]; none when
// the value is no readable message.
std::optional<ClientMsg> read_client_msg(const Json& value);

// The mode an output action sets; "live" asks for slide itself.
db::OutputMode output_mode_for(OutputActionKind action);

// Acts on one text frame of a connection: text that is not JSON gets
// "Malformed message" on that connection's queue alone; unreadable messages
// and control messages from other roles are ignored; ping gets a pong.
void handle_client_text(Hub& hub, std::string_view text, OutgoingQueue& queue, ClientRole role);

}  // namespace cr::server
