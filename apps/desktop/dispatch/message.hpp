#pragma once
// One command message as a page or the test harness sends it:
// {"cmd": "<name>", "args": {...}}.
#include <set>
#include <string>
#include <string_view>

#include "cr/common/expected.hpp"
#include "cr/common/json.hpp"

namespace cr::desktop {

// The arguments of a call. `duplicated` names every argument key that was given
// twice or whose value holds an object with a key given twice: reading that
// argument fails, the other arguments read normally.
struct CommandBody {
  Json args;  // an object normally; any other value reads as "no keys"
  std::set<std::string> duplicated;
};

struct CommandMessage {
  std::string name;
  CommandBody body;
};

// Errors: text that is not one JSON object, "cmd" missing or not a string,
// "cmd" or "args" given twice.
Expected<CommandMessage, std::string> parse_command_message(std::string_view text);

// The arguments alone, as JSON text (tests and the harness build bodies this way).
Expected<CommandBody, std::string> parse_command_body(std::string_view text);

}  // namespace cr::desktop
