#include "platform/platform_app.hpp"

#include "platform/monitors.hpp"

#include "shell/app_log.hpp"
#include "shell/fatal_error.hpp"

namespace cr::desktop {
namespace {

gboolean run_posted(gpointer data) {
  auto* fn = static_cast<std::function<void()>*>(data);
  try {
    (*fn)();
  } catch (const std::exception& e) {
    fatal_error(std::string("exception in a main-thread task: ") + e.what());
  }
  return G_SOURCE_REMOVE;
}

void free_posted(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

PlatformApp::PlatformApp(RunOptions opts, AppContext ctx)
    : options(std::move(opts)),
      context(std::move(ctx)),
      table(options.commands),
      window_system(make_window_system(*this)) {}

void run_on_main(std::function<void()> fn) {
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_posted, new std::function<void()>(std::move(fn)),
                             free_posted);
}

void PlatformHost::append_log_line(std::string_view message) { append_app_log(app_.data_dir, message); }

void PlatformHost::emit_event(std::string_view name, const Json& payload) {
  run_on_main([app = &app_, name = std::string(name), payload] { emit_to_pages(*app, name, payload); });
}

void PlatformHost::spawn(std::function<void()> task) { app_.tasks.spawn(std::move(task)); }

// gtk_window_close goes through delete-event, like the window manager's close.
void PlatformHost::request_window_close(std::string_view label) {
  run_on_main([app = &app_, label = std::string(label)] {
    if (GtkWindow* w = find_window(*app, label)) gtk_window_close(w);
  });
}

WindowSystem* PlatformHost::window_system() { return app_.window_system.get(); }

GtkWindow* find_window(PlatformApp& app, std::string_view label) {
  auto it = app.windows.find(label);
  return it == app.windows.end() ? nullptr : it->second;
}

void emit_to_pages(PlatformApp& app, std::string_view name, const Json& payload) {
  std::string script = "window.__crDispatchEvent && window.__crDispatchEvent(" + dump_json(Json(name)) + ", " +
                       dump_json(Json(dump_json(payload))) + ");";
  for (auto& [window, view] : app.views)
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace cr::desktop
