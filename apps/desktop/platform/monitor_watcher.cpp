// The monitor watcher: a pass every 2 seconds on the asynchronous runtime; GDK
// work goes to the main thread, the engine lock is held only to read a setting.
#include <boost/asio/steady_timer.hpp>

#include "cr/db/settings.hpp"
#include "displays/monitor_watch.hpp"
#include "platform/monitors.hpp"

namespace cr::desktop {
namespace {

class GdkWatchEnv : public MonitorWatchEnv {
 public:
  GdkWatchEnv(PlatformApp& app, db::SharedEngine engine) : app_(app), engine_(std::move(engine)) {}

  Expected<std::vector<Monitor>, std::string> list_monitors() override {
    return call_on_main([] { return cr::desktop::list_monitors(); });
  }
  Expected<std::optional<Monitor>, std::string> primary_monitor() override {
    return call_on_main([] { return cr::desktop::primary_monitor(); });
  }
  bool output_window_exists() override {
    return call_on_main([this] { return find_window(app_, "output") != nullptr; });
  }
  std::optional<std::int64_t> stored_output_id() override {
    auto guard = engine_->lock();
    return db::get_setting_opt_i64(guard.controller().db(), "displays.main");
  }
  Result place_output_fullscreen(const Monitor& m) override { return place(m, true); }
  Result place_output_windowed(const Monitor& m) override { return place(m, false); }

 private:
  Result place(const Monitor& m, bool fullscreen) {
    return call_on_main([&]() -> Result {
      GtkWindow* output = find_window(app_, "output");
      if (!output) return unexpected(std::string("the output window is gone"));
      return place_window(output, m, fullscreen);
    });
  }
  PlatformApp& app_;
  db::SharedEngine engine_;
};

struct Watcher {
  GdkWatchEnv env;
  MonitorWatchState state;
  boost::asio::steady_timer timer;
};

void schedule_pass(const std::shared_ptr<Watcher>& w) {
  w->timer.expires_after(std::chrono::seconds(2));
  w->timer.async_wait([w](const boost::system::error_code& ec) {
    if (ec) return;
    (void)watch_monitors_pass(w->state, w->env);
    schedule_pass(w);
  });
}

}  // namespace

void watch_monitors(PlatformApp& app, boost::asio::io_context& io, db::SharedEngine engine) {
  schedule_pass(std::make_shared<Watcher>(Watcher{GdkWatchEnv(app, std::move(engine)), {}, boost::asio::steady_timer(io)}));
}

}  // namespace cr::desktop
