#pragma once
// A command body that fails with a store error or a message of its own, and
// the answer made of it.
#include <vector>

#include "cr/common/json.hpp"
#include "dispatch/command_error.hpp"
#include "dispatch/dispatcher.hpp"

namespace cr::desktop {

using CommandOutcome = Expected<Json, CommandError>;

inline CommandResult to_command_result(CommandOutcome r) {
  if (!r) return unexpected(command_error_text(r.error()));
  return std::move(r).value();
}

// A handler made of a command body.
template <CommandOutcome (*Body)(CommandContext&)>
CommandResult answered(CommandContext& ctx) {
  return to_command_result(Body(ctx));
}

// Every element's JSON form, in order.
template <class T, class F>
Json json_list(const std::vector<T>& items, F to_json) {
  Json out = Json::array();
  for (const T& item : items) out.push_back(to_json(item));
  return out;
}

}  // namespace cr::desktop
