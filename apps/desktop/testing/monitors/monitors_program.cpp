// The desktop program with its real start-up (store, server, output window,
// monitor watcher) and a driver page in the main window that runs the commands
// it reads from standard input, one a line: a label, a tab, the command's JSON.
// Each answer, and each page event, is one line of standard output. The
// command "test:inOneTurn" runs several commands with nothing between them.
#include <iostream>
#include <mutex>

#include "commands/commands.hpp"
#include "platform/desktop_boot.hpp"

namespace cr::desktop {
const PageSet& monitor_test_pages();

namespace {

// {"label":…,"command":…} for the next input line; null at the end of the input.
CommandOutcome next_command(CommandContext&) {
  static std::mutex mu;
  std::lock_guard lock(mu);
  std::string line;
  if (!std::getline(std::cin, line)) return Json(nullptr);
  const auto tab = line.find('\t');
  if (tab == std::string::npos) return unexpected("no tab in the input line: " + line);
  Json next = Json::object();
  next["label"] = line.substr(0, tab);
  next["command"] = line.substr(tab + 1);
  return next;
}

CommandOutcome report(CommandContext& ctx) {
  CR_ASSIGN(std::string line, ctx.args.text("line"));
  std::cout << line << std::endl;
  return Json(nullptr);
}

// The commands of `commands` one after the other within this one call, with
// no turn of the event loop between them; their answer envelopes in order.
CommandOutcome in_one_turn(CommandContext& ctx) {
  CR_ASSIGN(Json commands, ctx.args.any("commands"));
  if (!commands.is_array()) return unexpected(std::string("`commands` is no list"));
  static const CommandTable table(all_commands());
  const Dispatcher dispatcher{table, ctx.host, ctx.states};
  Json answers = Json::array();
  for (const Json& command : commands) {
    CR_ASSIGN(CommandMessage message, parse_command_message(dump_json(command)));
    CommandCall call{std::move(message.name), std::move(message.body), ctx.call.window,
                     [&answers](CommandResult r) { answers.push_back(*parse_json_strict(reply_envelope(r))); }};
    dispatch_or_refuse(dispatcher, std::move(call));
  }
  return answers;
}

}  // namespace
}  // namespace cr::desktop

int main() {
  using namespace cr::desktop;
  RunOptions options;
  options.pages = &monitor_test_pages();
  options.commands = all_commands();
  options.commands.push_back({"test:next", Needs::nothing, true, next_command});
  options.commands.push_back({"test:report", Needs::nothing, false, report});
  options.commands.push_back({"test:inOneTurn", Needs::nothing, false, in_one_turn});
  options.boot = boot_desktop;
  run(std::move(options));
}
