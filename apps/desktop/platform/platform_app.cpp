/*
 * Implements the main-thread plumbing of the desktop layer. run_on_main posts a heap-held
 * std::function to the default GLib main context, and GLib runs it at once when called from the
 * owning thread. PlatformHost answers the dispatcher's host requests through that path: it logs,
 * posts page events, spawns tasks, closes windows and hands out the window system. find_window and
 * emit_to_pages read the label and view maps, which are main-thread state.
 */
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
    // An exception escaping a posted task goes to fatal_error instead of unwinding through GLib's
    // C frames.
    fatal_error(std::string("exception in a main-thread task: ") + e.what());
  }
  // Each posted function runs once; free_posted then deletes it.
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
  // The name is copied into a std::string because the caller's string_view may not outlive the
  // posted call.
  run_on_main([app = &app_, name = std::string(name), payload] { emit_to_pages(*app, name, payload); });
}

void PlatformHost::spawn(std::function<void()> task) { app_.tasks.spawn(std::move(task)); }

// As the window manager's close does: the delete event, and unless a handler
// keeps the window, its end; both now rather than from an idle callback as
// gtk_window_close would, so that the caller's answer agrees with the windows.
Expected<void, std::string> PlatformHost::request_window_close(std::string_view label) {
  return call_on_main([this, label]() -> Expected<void, std::string> {
    GtkWindow* w = find_window(app_, label);
    // A label with no window already counts as closed.
    if (!w) return {};
    GtkWidget* widget = GTK_WIDGET(w);
    bool kept = false;
    if (GdkWindow* gdk_window = gtk_widget_get_window(widget)) {
      GdkEvent* event = gdk_event_new(GDK_DELETE);
      // gdk_event_free releases the event's window, hence the extra reference taken here.
      event->any.window = GDK_WINDOW(g_object_ref(gdk_window));
      event->any.send_event = TRUE;
      // TRUE from a delete-event handler means the window is kept.
      kept = gtk_widget_event(widget, event);
      gdk_event_free(event);
    }
    if (!kept) gtk_widget_destroy(widget);
    // Checked again because a handler may have kept the window or destroyed it itself.
    if (find_window(app_, label)) return unexpected("the " + std::string(label) + " window did not close");
    return {};
  });
}

WindowSystem* PlatformHost::window_system() { return app_.window_system.get(); }

GtkWindow* find_window(PlatformApp& app, std::string_view label) {
  auto it = app.windows.find(label);
  return it == app.windows.end() ? nullptr : it->second;
}

void emit_to_pages(PlatformApp& app, std::string_view name, const Json& payload) {
  // The payload is encoded twice, so pages receive JSON text to parse: {"a":1} arrives as the
  // string "{\"a\":1}". Pages that define no __crDispatchEvent skip the call.
  std::string script = "window.__crDispatchEvent && window.__crDispatchEvent(" + dump_json(Json(name)) + ", " +
                       dump_json(Json(dump_json(payload))) + ");";
  for (auto& [window, view] : app.views)
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace cr::desktop
