#pragma once
// The command dispatcher: exact name matching over the command table, the
// shared state each command needs, arguments read before anything else, one
// answer per call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"
#include "cr/common/json.hpp"
#include "dispatch/args.hpp"
#include "dispatch/command_error.hpp"
#include "dispatch/message.hpp"
#include "dispatch/states.hpp"
#include "shell/host.hpp"

namespace cr::desktop {

// A command's answer: its JSON result (null when it has nothing to return) or an error text.
using CommandResult = Expected<Json, std::string>;

struct CommandCall {
  std::string name;
  CommandBody body;
  // The label of the window whose page made the call; none for the harness.
  std::optional<std::string> window;
  // Called exactly once per handled call; may be called from a worker thread
  // for the asynchronous commands.
  std::function<void(CommandResult)> respond;
};

// A command body's outcome: its JSON result or the error the answer's text is made of.
using CommandOutcome = Expected<Json, CommandError>;

struct CommandContext;
using CommandHandler = CommandOutcome (*)(CommandContext&);

// The shared state a command needs before its arguments are read.
enum class Needs { nothing, engine, server };

struct CommandSpec {
  std::string_view name;
  Needs needs = Needs::nothing;
  // Asynchronous commands run as a task and answer when it finishes.
  bool runs_in_task = false;
  CommandHandler handler = nullptr;
};

struct CommandContext {
  const CommandCall& call;
  Args args;
  Host& host;
  const SharedStates& states;

  // The Engine; there for every command that needs it.
  std::shared_ptr<db::SharedEngineCell> engine() const { return states.engine.get(); }
};

// The commands by name; lookup compares lengths first, then bytes.
class CommandTable {
 public:
  explicit CommandTable(std::vector<CommandSpec> specs);
  const CommandSpec* find(std::string_view name) const;
  std::size_t size() const { return by_length_.size(); }

 private:
  std::vector<CommandSpec> by_length_;
};

// The error of a state that is not registered yet.
std::string state_not_registered_error(std::string_view command, Needs state);
// The answer to a name that no command has.
std::string command_not_found_error(std::string_view command);

struct Dispatcher {
  const CommandTable& table;
  Host& host;
  const SharedStates& states;
};

// False, with the call unanswered, when the table has no such name; otherwise
// the call has been answered or will be by its task.
bool dispatch_command(const Dispatcher& d, CommandCall call);

// dispatch_command, answering an unknown name with command_not_found_error.
void dispatch_or_refuse(const Dispatcher& d, CommandCall call);

// The envelope a page receives: {"ok":true,"value":…} or {"ok":false,"error":"…"}.
std::string reply_envelope(const CommandResult& result);

}  // namespace cr::desktop
