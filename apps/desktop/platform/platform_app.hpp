#pragma once
// The application object: the GtkApplication, its windows by label, the
// dispatcher the pages' commands go through and the shared states.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <future>
#include <type_traits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/app_context.hpp"
#include "dispatch/dispatcher.hpp"
#include "displays/window_system.hpp"
#include "shell/task_threads.hpp"

namespace cr::desktop {

struct PlatformApp;

struct WindowSpec {
  std::string label;
  std::string page;  // "index.html"
  std::string title;
  int width = 800;
  int height = 600;
  int min_width = 0;
  int min_height = 0;
  bool visible = true;    // else built hidden, to be placed and then shown
  bool decorated = true;  // title bar and border
  // GPU compositing; without it a web view's process needs far less memory
  // (no GL context), at the cost of smoothness that only the output needs.
  bool accelerated = true;
};

// What a program built on this layer supplies: its commands and its start-up task.
struct RunOptions {
  const PageSet* pages = nullptr;
  std::vector<CommandSpec> commands;
  // Runs on a worker thread once the event loop is ready.
  std::function<void(PlatformApp&)> boot;
  // Windows that the start-up task opens: their web views and web processes are
  // started while it runs.
  std::vector<WindowSpec> early_windows;
};

class PlatformHost : public Host {
 public:
  explicit PlatformHost(PlatformApp& app) : app_(app) {}
  void append_log_line(std::string_view message) override;
  void emit_event(std::string_view name, const Json& payload) override;
  void spawn(std::function<void()> task) override;
  Expected<void, std::string> request_window_close(std::string_view label) override;
  WindowSystem* window_system() override;
  PickedFiles pick_media_files() override;

 private:
  PlatformApp& app_;
};

struct PlatformApp {
  explicit PlatformApp(RunOptions opts, AppContext ctx);

  RunOptions options;
  AppContext context;
  std::filesystem::path data_dir;
  GtkApplication* gtk = nullptr;
  WebKitWebContext* web_context = nullptr;
  std::map<std::string, GtkWindow*, std::less<>> windows;  // main thread only
  std::map<GtkWindow*, WebKitWebView*> views;
  // Views whose web process was started before their window, by window label.
  std::map<std::string, std::pair<WindowSpec, WebKitWebView*>, std::less<>> started_views;
  SharedStates states;
  // The display stays awake while the program runs; 0 when the desktop refused. Main thread only.
  guint idle_inhibit_cookie = 0;
  PlatformHost host{*this};
  CommandTable table;
  Dispatcher dispatcher{table, host, states};
  TaskThreads tasks;
  std::unique_ptr<WindowSystem> window_system;
  bool booted = false;
};

// Runs `fn` on the main thread (now, when called there).
void run_on_main(std::function<void()> fn);

// Runs `fn` on the main thread and waits for it. Never call it while holding
// the engine lock: the main thread may be waiting for that lock.
template <class F>
auto call_on_main(F fn) -> decltype(fn()) {
  if (g_main_context_is_owner(g_main_context_default())) return fn();
  std::promise<decltype(fn())> done;
  auto result = done.get_future();
  run_on_main([&] {
    if constexpr (std::is_void_v<decltype(fn())>) {
      fn();
      done.set_value();
    } else {
      done.set_value(fn());
    }
  });
  return result.get();
}

// Builds a window with its web view; main thread only. Null when the label is taken.
GtkWindow* build_window(PlatformApp& app, const WindowSpec& spec);
// Makes the web view of a window to come and starts its web process, so that the
// window, once built, only loads its page; main thread only.
void start_view(PlatformApp& app, const WindowSpec& spec);
GtkWindow* find_window(PlatformApp& app, std::string_view label);

// The page event to every window; main thread only.
void emit_to_pages(PlatformApp& app, std::string_view name, const Json& payload);

// Serves the embedded pages under the program's scheme, with the policy header.
void register_page_scheme(PlatformApp& app);
// Connects the command bridge of one web view's content manager.
void attach_bridge(PlatformApp& app, WebKitUserContentManager* manager, const std::string& label);
// Keeps the view on the program's own pages; outside links go to the system.
void guard_navigation(WebKitWebView* view, GtkWindow* window);

// The whole life of the process; never returns.
[[noreturn]] void run(RunOptions options);

}  // namespace cr::desktop
