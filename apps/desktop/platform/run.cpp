// The life of the desktop process: fatal-error hook, configuration on its own
// thread, the single-instance application and its event loop, then _exit.
#include <pthread.h>
#include <unistd.h>

#include "platform/platform_app.hpp"
#include "platform/second_launch.hpp"
#include "shell/fatal_error.hpp"
#include "shell/identity.hpp"
#include "shell/startup_marks.hpp"

namespace cr::desktop {
namespace {

struct ContextJob {
  const PageSet* pages;
  AppContext result;
};

void* build_context_thread(void* arg) {
  auto* job = static_cast<ContextJob*>(arg);
  job->result = build_app_context(*job->pages);
  return nullptr;
}

AppContext build_context_on_big_stack(const PageSet& pages) {
  ContextJob job{&pages, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 8 * 1024 * 1024);
  pthread_t thread;
  if (pthread_create(&thread, &attr, build_context_thread, &job) != 0)
    fatal_error("unable to create thread with 8MiB stack");
  pthread_attr_destroy(&attr);
  pthread_join(thread, nullptr);
  return job.result;
}

void set_default_window_icon(const AppContext& context) {
  GdkPixbuf* icon = gdk_pixbuf_new_from_data(context.window_icon.data(), GDK_COLORSPACE_RGB, TRUE, 8, kWindowIconSize,
                                             kWindowIconSize, kWindowIconSize * 4, nullptr, nullptr);
  gtk_window_set_default_icon(icon);
  g_object_unref(icon);
}

// The first activation is the start; later ones come from second launches.
void on_activate(GApplication*, gpointer data) {
  auto* app = static_cast<PlatformApp*>(data);
  try {
    if (app->booted) {
      on_second_instance(*app);
      return;
    }
    app->booted = true;
    startup_marks().mark("toolkit");
    set_default_window_icon(app->context);
    // Held until the start-up task has opened its windows.
    g_application_hold(G_APPLICATION(app->gtk));
    app->tasks.spawn([app] {
      app->options.boot(*app);
      run_on_main([app] { g_application_release(G_APPLICATION(app->gtk)); });
    });
    // The web engine starts, and with it the web processes of the windows that
    // the start opens, while the start-up task opens the store.
    app->web_context = webkit_web_context_get_default();
    register_page_scheme(*app);
    for (const WindowSpec& spec : app->options.early_windows) start_view(*app, spec);
    startup_marks().mark("web views");
  } catch (const std::exception& e) {
    fatal_error(std::string("exception in activate: ") + e.what());
  }
}

}  // namespace

void run(RunOptions options) {
  startup_marks().mark("main");
  install_fatal_error_hook(g_get_tmp_dir());
  gdk_set_allowed_backends("x11");
  AppContext context = build_context_on_big_stack(*options.pages);

  auto* app = new PlatformApp(std::move(options), std::move(context));
  app->data_dir = std::filesystem::path(g_get_user_data_dir()) / std::string(kAppIdentifier);
  std::string id(kAppIdentifier);
  app->gtk = gtk_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  GError* err = nullptr;
  if (!g_application_register(G_APPLICATION(app->gtk), nullptr, &err)) {
    std::string message = std::string("building the application failed: ") + (err ? err->message : "");
    fatal_error(message);
  }
  startup_marks().mark("registered");
  if (g_application_get_is_remote(G_APPLICATION(app->gtk))) {
    // Another instance runs: hand the launch over and leave before any window.
    g_application_activate(G_APPLICATION(app->gtk));
    if (GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app->gtk)))
      g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    fflush(stdout);
    _exit(0);
  }
  g_signal_connect(app->gtk, "activate", G_CALLBACK(on_activate), app);
  int status = g_application_run(G_APPLICATION(app->gtk), 0, nullptr);
  fflush(stdout);
  fflush(stderr);
  _exit(status);
}

}  // namespace cr::desktop
