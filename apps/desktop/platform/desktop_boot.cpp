/*
 * Gives the shared start-up sequence the desktop's side of each step: the data and resource
 * directories, the asynchronous runtime, the keep-awake inhibit, the engine and server handles,
 * and the main, output and stage windows. boot_desktop runs boot against a DesktopBootPlatform and
 * passes any error to report_boot_failure. Every window step and the idle inhibit go through
 * call_on_main, so this worker blocks until the main thread has done them. The engine and server
 * are stored in the app's shared states, and several steps leave a start-up mark; register_server
 * logs the collected marks as one line.
 */
#include "platform/desktop_boot.hpp"

#include "cr/server/io_runtime.hpp"
#include "cr/db/controller/engine.hpp"
#include "platform/main_window.hpp"
#include "platform/monitors.hpp"
#include "startup/boot.hpp"
#include "startup/boot_failure.hpp"
#include "shell/startup_marks.hpp"
#include "startup/resource_dir.hpp"

namespace cr::desktop {
namespace {

// Window work is carried out on the main thread; this task waits for it but
// never while it holds the engine lock.
class DesktopBootPlatform : public BootPlatform {
 public:
  explicit DesktopBootPlatform(PlatformApp& app) : app_(app) {}

  Expected<std::filesystem::path, std::string> data_dir() override {
    startup_marks().mark("boot task");
    return app_.data_dir;
  }
  std::filesystem::path resource_dir() override { return expect_resource_dir(); }
  boost::asio::io_context& io() override { return runtime().context(); }
  void register_engine(db::SharedEngine engine) override {
    startup_marks().mark("store and seeds");
    app_.states.engine.set(engine);
  }

  void keep_display_awake() override {
    startup_marks().mark("server");
    // The cookie is written to the app on the main thread and handed back by value, so this worker
    // never reads the shared field itself.
    const guint cookie = call_on_main([this] {
      app_.idle_inhibit_cookie = gtk_application_inhibit(app_.gtk, nullptr, GTK_APPLICATION_INHIBIT_IDLE, "Presenting");
      return app_.idle_inhibit_cookie;
    });
    // A refusal is only logged; start-up goes on without the inhibit.
    if (cookie == 0)
      app_.host.append_log_line("keep-awake: the desktop refused the idle inhibit; the display may sleep");
  }

  BootResult build_main_window() override {
    return call_on_main([this]() -> BootResult {
      // The builder returns null only when the label is already taken, which becomes this error.
      if (!cr::desktop::build_main_window(app_))
        return unexpected(std::string("a window labelled \"main\" already exists"));
      startup_marks().mark("main window");
      return {};
    });
  }
  BootResult open_output_window(std::optional<std::int64_t> stored) override {
    // Capturing by reference is sound because call_on_main does not return until the lambda has
    // finished.
    return call_on_main([&]() -> BootResult {
      CR_TRY(cr::desktop::open_output_window(app_, stored));
      startup_marks().mark("output window");
      return {};
    });
  }
  BootResult open_stage_window(std::optional<std::int64_t> stored,
                               const std::optional<db::DisplayRecord>& info) override {
    return call_on_main([&]() -> BootResult {
      CR_TRY(cr::desktop::open_stage_window(app_, stored, info));
      return {};
    });
  }
  void start_monitor_watcher(db::SharedEngine engine) override {
    watch_monitors(app_, runtime().context(), std::move(engine));
  }
  void register_server(std::shared_ptr<server::ServerHandle> server) override {
    app_.states.server.set(std::move(server));
    app_.host.append_log_line(startup_marks().line());
  }

 private:
  // The asynchronous runtime lives until the process ends with _exit.
  static server::IoRuntime& runtime() {
    // Allocated on the first call and never freed, so io() and the monitor watcher share one
    // context for the rest of the process.
    static auto* r = new server::IoRuntime(4);
    return *r;
  }
  PlatformApp& app_;
};

}  // namespace

void boot_desktop(PlatformApp& app) {
  DesktopBootPlatform platform(app);
  // A failed step ends the sequence, and its error goes to the failure report.
  if (auto r = boot(platform); !r) report_boot_failure(platform, r.error());
}

}  // namespace cr::desktop
