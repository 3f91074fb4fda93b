// cr-cmd: a test harness that boots the program's back end in a data folder
// without GTK and answers one JSON command per line of standard input through
// the same dispatcher the pages use.
//
//   cr-cmd --data DIR [--port N] [--pick FILE]
//
// Input lines: {"cmd":"songs:list","args":{...}} (an optional "id" is echoed).
// Output lines: {"ok":true,"value":...} or {"ok":false,"error":"..."}.
// Page events are written to standard error as {"event":name,"payload":...}.
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/commands.hpp"
#include "cr/db/controller/engine.hpp"
#include "cr/db/store.hpp"
#include "cr/server/server.hpp"
#include "dispatch/dispatcher.hpp"
#include "dispatch/engine_state.hpp"
#include "remote/local_addresses.hpp"
#include "shell/app_log.hpp"
#include "shell/fatal_error.hpp"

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

std::filesystem::path resources_dir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources";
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

  void spawn(std::function<void()> task) override {
    {
      std::lock_guard lock(tasks_mu_);
      ++running_;
    }
    std::thread([this, task = std::move(task)] {
      task();
      std::lock_guard lock(tasks_mu_);
      if (--running_ == 0) tasks_done_.notify_all();
    }).detach();
  }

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

  void wait_for_tasks() {
    std::unique_lock lock(tasks_mu_);
    tasks_done_.wait(lock, [this] { return running_ == 0; });
  }

 private:
  std::filesystem::path data_dir_;
  std::vector<std::string> picked_;
  std::mutex out_mu_;
  std::mutex tasks_mu_;
  std::condition_variable tasks_done_;
  int running_ = 0;
};

int run_harness(const Options& options) {
  std::error_code ec;
  std::filesystem::create_directories(options.data_dir, ec);
  auto store = db::open_store(options.data_dir / "cantoradiant.db", resources_dir() / "drizzle");
  if (!store) {
    std::cerr << "cantoradiant boot failed: " << store.error().message << std::endl;
    return 1;
  }

  HarnessHost host(options.data_dir, options.picked);
  SharedStates states;
  db::Engine engine{db::new_controller(std::move(store).value(), [](const db::LiveState&) {}),
                    options.data_dir / "media"};
  register_engine(states, std::make_shared<db::SharedEngineCell>(std::move(engine)));
  // No server runs here; the handle gives "remote:info" the port and this machine's addresses.
  auto server = std::make_shared<server::ServerHandle>();
  server->port = options.port == 0 ? 4319 : options.port;
  server->addresses = phone_addresses(read_interface_addresses());
  states.put("server", server);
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
