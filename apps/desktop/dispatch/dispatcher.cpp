/*
 * Dispatches command calls by exact name through a CommandTable whose entries are sorted by name
 * length. Before the handler runs, the shared state the command needs is checked. The handler is
 * then given a fresh Args over the call body and runs either on the calling thread or as a host
 * task. Its outcome becomes exactly one respond call, with store errors flattened to text. Helpers
 * here also build the error texts and the JSON reply envelope.
 */
#include "dispatch/dispatcher.hpp"

#include <algorithm>
#include <cstring>

#include "shell/fatal_error.hpp"

namespace cr::desktop {
namespace {

// Orders by length alone, so equal_range over it yields every entry whose name has a given length.
bool shorter(const CommandSpec& a, const CommandSpec& b) { return a.name.size() < b.name.size(); }

// A state counts as registered when its cell currently holds a non-null pointer.
bool registered(const SharedStates& states, Needs needs) {
  switch (needs) {
    case Needs::nothing: return true;
    case Needs::engine: return states.engine.get() != nullptr;
    case Needs::server: return states.server.get() != nullptr;
  }
  // Reached only for a Needs value outside the enumerators, which then reads as not registered.
  return false;
}

std::string_view state_name(Needs needs) {
  switch (needs) {
    case Needs::nothing: break;
    case Needs::engine: return "engine";
    case Needs::server: return "server";
  }
  // Needs::nothing always counts as registered, so its empty name never ends up in an error text.
  return "";
}

// Checks the state first, then builds the context and runs the handler. A missing state is
// therefore answered before any argument is read, and the handler is never called.
void run_arm(const CommandSpec& spec, const Dispatcher& d, CommandCall& call) {
  if (!registered(d.states, spec.needs)) {
    call.respond(unexpected(state_not_registered_error(spec.name, spec.needs)));
    return;
  }
  // The context holds references to the call, host and states; they must outlive the handler run,
  // which is why the task path keeps the call inside its closure.
  CommandContext ctx{call, Args(spec.name, call.body), d.host, d.states};
  CommandOutcome outcome = spec.handler(ctx);
  if (!outcome) {
    call.respond(unexpected(command_error_text(outcome.error())));
    return;
  }
  call.respond(std::move(outcome).value());
}

}  // namespace

// stable_sort keeps the table's given order among names of equal length.
CommandTable::CommandTable(std::vector<CommandSpec> specs) : by_length_(std::move(specs)) {
  std::stable_sort(by_length_.begin(), by_length_.end(), shorter);
  // Each entry is compared with the earlier entries of its own length, which are the only ones
  // that could share its name once sorted.
  for (std::size_t i = 1; i < by_length_.size(); ++i)
    for (std::size_t j = i; j-- > 0 && by_length_[j].name.size() == by_length_[i].name.size();)
      CR_INVARIANT(by_length_[j].name != by_length_[i].name, "command table names a command twice");
  for (const auto& s : by_length_) CR_INVARIANT(s.handler != nullptr, "command table entry without handler");
}

const CommandSpec* CommandTable::find(std::string_view name) const {
  // The comparator only looks at the length, so the probe needs nothing but the name.
  CommandSpec probe{name, Needs::nothing, false, nullptr};
  auto [lo, hi] = std::equal_range(by_length_.begin(), by_length_.end(), probe, shorter);
  for (auto it = lo; it != hi; ++it)
    if (std::memcmp(it->name.data(), name.data(), name.size()) == 0) return &*it;
  return nullptr;
}

std::string state_not_registered_error(std::string_view command, Needs state) {
  std::string s = "command `";
  s.append(command).append("` needs the shared state `").append(state_name(state));
  s.append("`, which is not registered yet");
  return s;
}

std::string command_not_found_error(std::string_view command) {
  std::string s = "command `";
  s.append(command).append("` not found");
  return s;
}

bool dispatch_command(const Dispatcher& d, CommandCall call) {
  const CommandSpec* spec = d.table.find(call.name);
  if (!spec) return false;
  // On the synchronous path the call has already been answered when this returns true.
  if (!spec->runs_in_task) {
    run_arm(*spec, d, call);
    return true;
  }
  // The task copies the Dispatcher, which only holds references, and the spec pointer into the
  // table, so the table, host and states must outlive the task. The lambda is mutable because
  // run_arm takes the moved call by non-const reference.
  d.host.spawn([spec, d, call = std::move(call)]() mutable { run_arm(*spec, d, call); });
  return true;
}

void dispatch_or_refuse(const Dispatcher& d, CommandCall call) {
  // respond and the name are copied before the call is moved into dispatch_command, so an unknown
  // name can still be answered afterwards.
  auto respond = call.respond;
  std::string name = call.name;
  if (!dispatch_command(d, std::move(call))) respond(unexpected(command_not_found_error(name)));
}

// The "ok" flag is set from has_value, and exactly one of "value" or "error" is added to match it.
std::string reply_envelope(const CommandResult& result) {
  Json env = Json::object();
  env["ok"] = result.has_value();
  if (result)
    env["value"] = *result;
  else
    env["error"] = result.error();
  return dump_json(env);
}

}  // namespace cr::desktop
