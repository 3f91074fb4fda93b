// The monitor watcher: every 2 seconds a pass on the main thread, where GDK
// answers at once; the wait between passes runs on the asynchronous runtime.
// The engine lock is held only to read a setting, as the commands on the main
// thread hold it.
#include "cr/db/settings.hpp"
#include "displays/monitor_watch.hpp"
#include "platform/monitors.hpp"

namespace cr::desktop {
namespace {

// Main thread only.
class GdkWatchEnv : public MonitorWatchEnv {
 public:
  GdkWatchEnv(PlatformApp& app, db::SharedEngine engine) : app_(app), engine_(std::move(engine)) {}

  Expected<std::vector<Monitor>, std::string> list_monitors() override { return cr::desktop::list_monitors(); }
  Expected<std::optional<Monitor>, std::string> primary_monitor() override {
    return cr::desktop::primary_monitor();
  }
  bool output_window_exists() override { return find_window(app_, "output") != nullptr; }
  std::optional<std::int64_t> stored_output_id() override {
    auto guard = engine_->lock();
    return db::get_setting_opt_i64(guard.controller().db(), "displays.main");
  }
  Result place_output_fullscreen(const Monitor& m) override { return place(m, true); }
  Result place_output_windowed(const Monitor& m) override { return place(m, false); }

 private:
  Result place(const Monitor& m, bool fullscreen) {
    GtkWindow* output = find_window(app_, "output");
    if (!output) return unexpected(std::string("the output window is gone"));
    return place_window(output, m, fullscreen);
  }
  PlatformApp& app_;
  db::SharedEngine engine_;
};

struct Watcher {
  GdkWatchEnv env;
  MonitorWatchState state;
};

}  // namespace

void watch_monitors(PlatformApp& app, boost::asio::io_context& io, db::SharedEngine engine) {
  auto watcher = std::make_shared<Watcher>(Watcher{GdkWatchEnv(app, std::move(engine)), {}});
  run_watch_passes(io, std::chrono::seconds(2), run_on_main,
                   [watcher] { (void)watch_monitors_pass(watcher->state, watcher->env); });
}

}  // namespace cr::desktop
