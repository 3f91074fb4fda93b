// The desktop program built with test pages and a few test-only commands, for
// the whole-program tests. CR_TEST_PAGE names the page the main window opens.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "commands/commands.hpp"
#include "platform/platform_app.hpp"
#include "shell/fatal_error.hpp"

namespace cr::desktop {
const PageSet& test_pages();

namespace {

CommandOutcome echo(CommandContext& ctx) {
  CR_ASSIGN(Json v, ctx.args.any("v"));
  return v;
}

CommandOutcome report(CommandContext& ctx) {
  CR_ASSIGN(std::string line, ctx.args.text("line"));
  std::cout << line << std::endl;
  return Json(nullptr);
}

CommandOutcome emit(CommandContext& ctx) {
  CR_ASSIGN(std::string name, ctx.args.text("name"));
  CR_ASSIGN(Json payload, ctx.args.any("payload"));
  ctx.host.emit_event(name, payload);
  return Json(nullptr);
}

// The media import's file dialog alone: the picked paths, null when cancelled.
CommandOutcome pick(CommandContext& ctx) {
  CR_ASSIGN(auto picked, ctx.host.pick_media_files());
  if (!picked) return Json(nullptr);
  Json out = Json::array();
  for (const auto& p : *picked) out.push_back(p.string());
  return out;
}

// `v`, answered `ms` milliseconds after the call.
CommandOutcome answer_later(CommandContext& ctx) {
  CR_ASSIGN(std::int64_t ms, ctx.args.integer("ms"));
  CR_ASSIGN(Json v, ctx.args.any("v"));
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return v;
}

CommandOutcome panic(CommandContext&) { fatal_error("forced broken invariant"); }

}  // namespace
}  // namespace cr::desktop

int main() {
  using namespace cr::desktop;
  RunOptions options;
  options.pages = &test_pages();
  options.commands = all_commands();
  options.commands.push_back({"test:echo", Needs::nothing, false, echo});
  options.commands.push_back({"test:report", Needs::nothing, false, report});
  options.commands.push_back({"test:emit", Needs::nothing, false, emit});
  options.commands.push_back({"test:pickMedia", Needs::nothing, true, pick});
  options.commands.push_back({"test:answerLater", Needs::nothing, true, answer_later});
  options.commands.push_back({"test:panic", Needs::nothing, false, panic});
  const char* page = std::getenv("CR_TEST_PAGE");
  std::string start_page = page ? page : "index.html";
  options.boot = [start_page](PlatformApp& app) {
    run_on_main([&app, start_page] { build_window(app, WindowSpec{"main", start_page, "test", 800, 600}); });
  };
  run(std::move(options));
}
