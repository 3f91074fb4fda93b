// Windows with a web view each, by label.
#include "platform/platform_app.hpp"
#include "platform/window_events.hpp"
#include "shell/identity.hpp"

namespace cr::desktop {
namespace {

// Shared by the delete-event and destroy handlers of one window; only the destroy connection owns
// it, and free_window_data deletes it when that connection goes away.
struct WindowData {
  PlatformApp* app;
  std::string label;
};

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* d = static_cast<WindowData*>(data);
  on_close_requested(*d->app, d->label);
  // FALSE lets GTK go on to destroy the window, whether or not the application is quitting.
  return FALSE;
}

void on_destroy(GtkWidget* widget, gpointer data) {
  auto* d = static_cast<WindowData*>(data);
  // Both maps are cleared before the event handler runs, so the label is already absent from
  // app.windows and app.views when it does.
  d->app->windows.erase(d->label);
  d->app->views.erase(GTK_WINDOW(widget));
  on_window_destroyed(*d->app, d->label);
}

void free_window_data(gpointer data, GClosure*) { delete static_cast<WindowData*>(data); }

// A reference of the caller's own, not a floating one.
WebKitWebView* create_view(PlatformApp& app, const WindowSpec& spec) {
  // The bridge goes on the content manager before the view exists; the view keeps its own
  // reference to the manager, so this one is dropped.
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  attach_bridge(app, manager, spec.label);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app.web_context,
                                            "user-content-manager", manager, nullptr));
  g_object_unref(manager);
  // Sinks the floating reference that g_object_new returns for a widget.
  g_object_ref_sink(view);
  if (!spec.accelerated)
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  return view;
}

// The view started early for this window, else a new one.
WebKitWebView* take_view(PlatformApp& app, const WindowSpec& spec) {
  auto it = app.started_views.find(spec.label);
  if (it == app.started_views.end()) return create_view(app, spec);
  auto [started, view] = it->second;
  app.started_views.erase(it);
  // An early view is reused only when its acceleration matches the spec; otherwise it is released
  // and a fresh view is built with the wanted setting.
  if (started.accelerated == spec.accelerated) return view;
  g_object_unref(view);
  return create_view(app, spec);
}

}  // namespace

void start_view(PlatformApp& app, const WindowSpec& spec) {
  // A label that has already been started keeps its first view, and the later spec is ignored.
  if (app.started_views.contains(spec.label)) return;
  WebKitWebView* view = create_view(app, spec);
  // An empty document of the pages' own origin: its web process is then running
  // when the window loads its page, which stays on that origin and that process.
  webkit_web_view_load_html(view, "", (std::string(kPageOrigin) + "/").c_str());
  // The spec is stored with the view so take_view can compare acceleration; until a window takes
  // the view, this map holds its only reference.
  app.started_views.emplace(spec.label, std::pair{spec, view});
}

GtkWindow* build_window(PlatformApp& app, const WindowSpec& spec) {
  // Null means a window with this label is already open: there is at most one window per label.
  if (find_window(app, spec.label)) return nullptr;
  GtkWindow* window = GTK_WINDOW(gtk_application_window_new(app.gtk));
  gtk_window_set_role(window, spec.label.c_str());
  gtk_window_set_title(window, spec.title.c_str());
  gtk_window_set_default_size(window, spec.width, spec.height);
  if (!spec.decorated) gtk_window_set_decorated(window, FALSE);
  // Hints are set only when either bound is positive; a zero bound leaves that axis with a minimum
  // of 0.
  if (spec.min_width > 0 || spec.min_height > 0) {
    GdkGeometry g{};
    g.min_width = spec.min_width;
    g.min_height = spec.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &g, GDK_HINT_MIN_SIZE);
  }

  WebKitWebView* view = take_view(app, spec);
  guard_navigation(view, window);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_object_unref(view);  // the window holds it

  app.windows.emplace(spec.label, window);
  app.views.emplace(window, view);
  // One allocation per window is read by both handlers and freed only through the destroy
  // connection.
  auto* data = new WindowData{&app, spec.label};
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), data);
  g_signal_connect_data(window, "destroy", G_CALLBACK(on_destroy), data, free_window_data, GConnectFlags(0));

  // For example, a page "index.html" loads kPageOrigin + "/index.html".
  std::string uri = std::string(kPageOrigin) + "/" + spec.page;
  webkit_web_view_load_uri(view, uri.c_str());
  // A hidden window still shows its view widget, so the view appears as soon as the window is
  // shown.
  if (spec.visible)
    gtk_widget_show_all(GTK_WIDGET(window));
  else
    gtk_widget_show_all(GTK_WIDGET(view));
  return window;
}

}  // namespace cr::desktop
