// The floor that the program's start-up is measured against: a bare GTK window
// (role "bare") with one WebKitGTK web view that paints a single block of the
// operator page's accent colour. Without arguments the view runs in its fastest
// settings (no GPU compositing); "--default" keeps WebKitGTK's defaults.
// "--html FILE" shows that file instead of the block, in the fastest settings: the
// operator window's first frame as static HTML (bench/operator-first-frame.html) is
// the floor of painting that content without the program's start-up. Prints
// "bare: <stage> <wall-clock ms>" as it reaches its stages.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void mark(const char* stage) {
  std::printf("bare: %s %.1f\n", stage, static_cast<double>(g_get_real_time()) / 1000.0);
  std::fflush(stdout);
}

void on_load(WebKitWebView*, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_COMMITTED) mark("committed");
}

}  // namespace

int main(int argc, char** argv) {
  mark("main");
  const bool defaults = argc > 1 && std::strcmp(argv[1], "--default") == 0;
  std::string html =
      "<body style=\"margin:0\"><div style=\"width:120px;height:40px;background:#3567e0\"></div></body>";
  if (argc > 2 && std::strcmp(argv[1], "--html") == 0) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "bare_webview: cannot read %s\n", argv[2]);
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    html = text.str();
  }
  gdk_set_allowed_backends("x11");
  gtk_init(nullptr, nullptr);
  mark("toolkit");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_role(GTK_WINDOW(window), "bare");
  gtk_window_set_title(GTK_WINDOW(window), "Bare");
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  if (!defaults)
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load), nullptr);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  webkit_web_view_load_html(view, html.c_str(), nullptr);
  gtk_widget_show_all(window);
  mark("window");
  gtk_main();
  return 0;
}
