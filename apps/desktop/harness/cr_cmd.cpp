// cr-cmd: a test harness that runs the program's start-up in a data folder
// without windows (store, seeds, live controller, the local server) and answers
// one JSON command per line of standard input through the same dispatcher the
// pages use.
//
//   cr-cmd --data DIR [--port N] [--pick FILE]
//
// --port N is stored as the "remotePort" setting before the start; 0, the
// default, lets the system choose a free port. --pick FILE lists the paths the
// media import's file dialog returns, one a line (none: the dialog is cancelled).
//
// Once the start has finished, standard error gets {"event":"ready","payload":
// {"port":N}} with the port the server bound; commands are read from then on.
// A failed start prints "cantoradiant boot failed: ..." and exits with 1.
// Input lines: {"cmd":"songs:list","args":{...}} (an optional "id" is echoed).
// Output lines: {"ok":true,"value":...} or {"ok":false,"error":"..."}.
// Page events are written to standard error as {"event":name,"payload":...}.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "dispatch/dispatcher.hpp"
#include "harness/harness_boot.hpp"
#include "shell/app_log.hpp"
#include "shell/fatal_error.hpp"
#include "shell/task_threads.hpp"
#include "startup/boot_failure.hpp"
#include "startup/resource_dir.hpp"

namespace cr::desktop {
namespace {

struct Options {
  std::filesystem::path data_dir;
  std::uint16_t port = 0;
  // The paths the file dialog returns; none means the dialog is cancelled.
  std::vector<std::string> picked;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    std::string v = argv[++i];
    if (a == "--data") {
      o.data_dir = v;
    } else if (a == "--port") {
      try {
        unsigned long p = std::stoul(v);
        if (p > 65535) return std::nullopt;
        o.port = static_cast<std::uint16_t>(p);
      } catch (...) {
        return std::nullopt;
      }
    } else if (a == "--pick") {
      std::ifstream in(v);
      if (!in) return std::nullopt;
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) o.picked.push_back(line);
    } else {
      return std::nullopt;
    }
  }
  if (o.data_dir.empty()) return std::nullopt;
  return o;
}

class HarnessHost : public Host {
 public:
  HarnessHost(std::filesystem::path data_dir, std::vector<std::string> picked)
      : data_dir_(std::move(data_dir)), picked_(std::move(picked)) {}

  // The --pick list; an empty list stands for a cancelled dialog.
  PickedFiles pick_media_files() override {
    if (picked_.empty()) return std::optional<std::vector<std::filesystem::path>>();
    return std::optional(std::vector<std::filesystem::path>(picked_.begin(), picked_.end()));
  }

  void append_log_line(std::string_view message) override { append_app_log(data_dir_, message); }

  void emit_event(std::string_view name, const Json& payload) override {
    Json e = Json::object();
    e["event"] = name;
    e["payload"] = payload;
    std::lock_guard lock(out_mu_);
    std::cerr << dump_json(e) << std::endl;
  }

  void spawn(std::function<void()> task) override { tasks_.spawn(std::move(task)); }

  void answer(const Json* id, const CommandResult& r) {
    std::string line = reply_envelope(r);
    if (id) {
      auto env = parse_json_strict(line);
      Json with_id = Json::object();
      with_id["id"] = *id;
      for (auto& [k, v] : env->items()) with_id[k] = v;
      line = dump_json(with_id);
    }
    std::lock_guard lock(out_mu_);
    std::cout << line << std::endl;
  }

  void wait_for_tasks() { tasks_.wait_idle(); }

 private:
  std::filesystem::path data_dir_;
  std::vector<std::string> picked_;
  std::mutex out_mu_;
  TaskThreads tasks_;
};

int run_harness(const Options& options) {
  HarnessHost host(options.data_dir, options.picked);
  SharedStates states;
  HarnessBootPlatform platform(options.data_dir, states);
  auto started = store_remote_port(options.data_dir, expect_resource_dir(), options.port);
  if (started) started = boot(platform);
  if (!started) report_boot_failure(platform, started.error());
  host.emit_event("ready", Json{{"port", states.server.get()->port}});

  CommandTable table(all_commands());
  Dispatcher dispatcher{table, host, states};

  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    auto msg = parse_command_message(line);
    if (!msg) {
      host.answer(nullptr, unexpected(msg.error()));
      continue;
    }
    std::optional<Json> id;
    if (auto full = parse_json_strict(line, {.allow_duplicate_keys = true}); full && full->contains("id"))
      id = (*full)["id"];
    CommandCall call{std::move(msg->name), std::move(msg->body), std::string("main"), nullptr};
    call.respond = [&host, id](CommandResult r) { host.answer(id ? &*id : nullptr, r); };
    dispatch_or_refuse(dispatcher, std::move(call));
  }
  host.wait_for_tasks();
  return 0;
}

}  // namespace
}  // namespace cr::desktop

int main(int argc, char** argv) {
  cr::desktop::install_fatal_error_hook(std::filesystem::temp_directory_path());
  auto options = cr::desktop::parse_options(argc, argv);
  if (!options) {
    std::cerr << "usage: cr-cmd --data DIR [--port N] [--pick FILE]" << std::endl;
    return 2;
  }
  int status = cr::desktop::run_harness(*options);
  std::cout.flush();
  _exit(status);
}
