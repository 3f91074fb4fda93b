/*
 * Turns GDK's monitors into the program's Monitor records in physical pixels and places the output
 * and stage windows on them. GtkPlaceable adapts a GtkWindow to the PlaceableWindow operations
 * that place_fullscreen and place_windowed drive, converting back to application pixels.
 * LabelledPlaceable wraps it so that each operation runs on the main thread against whichever
 * window holds the label at that moment. The output window is built hidden, placed where
 * plan_output_window chooses and then shown. The stage window follows the same steps with
 * plan_stage_window, and it is destroyed again when no monitor can be chosen.
 */
#include "platform/monitors.hpp"

#include <limits>

#include "displays/placement.hpp"

namespace cr::desktop {
namespace {

// GDK gives application pixels; the scale factor turns them into physical ones.
db::Bounds physical_bounds(const GdkRectangle& g, int scale) {
  // Example: geometry x 1920, y 0, 1280 by 720 at scale 2 gives x 3840, y 0, 2560 by 1440.
  return {g.x * scale, g.y * scale, static_cast<std::uint32_t>(g.width * scale),
          static_cast<std::uint32_t>(g.height * scale)};
}

Monitor to_monitor(GdkMonitor* m) {
  GdkRectangle g;
  gdk_monitor_get_geometry(m, &g);
  Monitor out;
  // When GDK reports no model, the name keeps its default value.
  if (const char* model = gdk_monitor_get_model(m)) out.name = model;
  out.bounds = physical_bounds(g, gdk_monitor_get_scale_factor(m));
  return out;
}

// GDK's number of the listed monitor equal to `wanted`; none when it is gone.
std::optional<int> gdk_monitor_number(GdkDisplay* display, const Monitor& wanted) {
  const int n = gdk_display_get_n_monitors(display);
  // Each listed monitor is rebuilt with to_monitor and compared with ==; the first match gives the
  // number.
  for (int i = 0; i < n; ++i)
    if (GdkMonitor* m = gdk_display_get_monitor(display, i); m && to_monitor(m) == wanted) return i;
  return std::nullopt;
}

ListedMonitor to_listed(GdkMonitor* m) {
  GdkRectangle work;
  gdk_monitor_get_workarea(m, &work);
  // The work area is scaled by the same factor as the geometry, so both rectangles are in physical
  // pixels.
  return {to_monitor(m), physical_bounds(work, gdk_monitor_get_scale_factor(m))};
}

// GTK takes application pixels: physical ones divided by the window's scale.
// A shown window is also moved and resized at once, not only at GTK's next
// layout: a window manager grants full screen on the monitor that holds most
// of the window, so the window must be there, at its size, when asked.
class GtkPlaceable : public PlaceableWindow {
 public:
  // The scale is read once. A GtkPlaceable is built for each use, in on_window and place_window,
  // so it always has the window's current scale.
  explicit GtkPlaceable(GtkWindow* w) : window_(w), scale_(gtk_widget_get_scale_factor(GTK_WIDGET(w))) {}

  Result leave_fullscreen() override {
    gtk_window_unfullscreen(window_);
    return {};
  }
  Result move_to(std::int64_t x, std::int64_t y) override {
    auto lx = logical(x), ly = logical(y);
    if (!lx || !ly) return unexpected(std::string("window position out of range"));
    gtk_window_move(window_, *lx, *ly);
    // Only a realized window has a GdkWindow; an unrealized one is moved by gtk_window_move alone.
    if (GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window_))) gdk_window_move(shown, *lx, *ly);
    return {};
  }
  Result resize_to(std::int64_t width, std::int64_t height) override {
    auto lw = logical(width), lh = logical(height);
    // Sizes that shrink to zero are refused too: a width of 1 at scale 2 becomes 0 logical pixels.
    if (!lw || !lh || *lw <= 0 || *lh <= 0) return unexpected(std::string("window size out of range"));
    gtk_window_resize(window_, *lw, *lh);
    if (GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window_))) gdk_window_resize(shown, *lw, *lh);
    return {};
  }
  // Full screen on the monitor by its number too, not only where the window
  // is: the window manager may not have carried out the move yet.
  Result enter_fullscreen(const Monitor& monitor) override {
    GdkScreen* screen = gtk_window_get_screen(window_);
    // When the monitor is no longer listed, full screen falls back to wherever the window manager
    // puts the window.
    if (auto number = gdk_monitor_number(gdk_screen_get_display(screen), monitor))
      gtk_window_fullscreen_on_monitor(window_, screen, *number);
    else
      gtk_window_fullscreen(window_);
    return {};
  }

 private:
  std::optional<int> logical(std::int64_t physical) const {
    // Integer division truncates toward zero: 3841 at scale 2 gives 1920, and -1 gives 0.
    const std::int64_t v = physical / scale_;
    // Values beyond int are refused rather than narrowed, since GTK takes int coordinates.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  GtkWindow* window_;
  std::int64_t scale_;
};

// Each operation runs on the main thread on the window that has the label then.
class LabelledPlaceable : public PlaceableWindow {
 public:
  LabelledPlaceable(PlatformApp& app, std::string label) : app_(app), label_(std::move(label)) {}

  Result leave_fullscreen() override {
    return on_window([](PlaceableWindow& w) { return w.leave_fullscreen(); });
  }
  Result move_to(std::int64_t x, std::int64_t y) override {
    return on_window([=](PlaceableWindow& w) { return w.move_to(x, y); });
  }
  Result resize_to(std::int64_t width, std::int64_t height) override {
    return on_window([=](PlaceableWindow& w) { return w.resize_to(width, height); });
  }
  Result enter_fullscreen(const Monitor& monitor) override {
    return on_window([&](PlaceableWindow& w) { return w.enter_fullscreen(monitor); });
  }

 private:
  template <class F>
  Result on_window(F op) {
    // The reference capture covers op and label_, which outlive the call because call_on_main
    // waits. The Monitor captured by reference in enter_fullscreen stays valid for the same
    // reason.
    return call_on_main([&]() -> Result {
      GtkWindow* window = find_window(app_, label_);
      // The window is looked up again on each operation, so a window closed between two steps of a
      // placement makes the later step fail.
      if (!window) return unexpected("the " + label_ + " window has closed");
      GtkPlaceable placeable(window);
      return op(placeable);
    });
  }
  PlatformApp& app_;
  std::string label_;
};

}  // namespace

std::unique_ptr<PlaceableWindow> placeable_by_label(PlatformApp& app, std::string label) {
  return std::make_unique<LabelledPlaceable>(app, std::move(label));
}

Expected<std::vector<ListedMonitor>, std::string> list_monitors_with_work_areas() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return unexpected(std::string("no display"));
  std::vector<ListedMonitor> out;
  const int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i)
    if (GdkMonitor* m = gdk_display_get_monitor(display, i)) out.push_back(to_listed(m));
  return out;
}

Expected<std::vector<Monitor>, std::string> list_monitors() {
  CR_ASSIGN(const auto listed, list_monitors_with_work_areas());
  return plain_monitors(listed);
}

Expected<std::optional<Monitor>, std::string> primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return unexpected(std::string("no display"));
  GdkMonitor* m = gdk_display_get_primary_monitor(display);
  // A missing primary monitor is not an error: the result is a success holding an empty optional.
  if (!m) return std::optional<Monitor>();
  return std::optional<Monitor>(to_monitor(m));
}

Expected<void, std::string> place_window(GtkWindow* window, const Monitor& monitor, bool fullscreen) {
  GtkPlaceable placeable(window);
  return fullscreen ? place_fullscreen(placeable, monitor) : place_windowed(placeable, monitor);
}

WindowSpec output_window_spec() {
  WindowSpec spec{"output", "output.html", "Cantoradiant Output"};
  spec.visible = false;
  spec.decorated = false;
  return spec;
}

Expected<void, std::string> open_output_window(PlatformApp& app, std::optional<std::int64_t> stored_output) {
  CR_ASSIGN(const auto monitors, list_monitors());
  // Checked before any planning or building, so with no monitors no window is created.
  if (monitors.empty()) return unexpected(std::string(kNoMonitorsForOutput));
  CR_ASSIGN(const auto primary, primary_monitor());
  CR_ASSIGN(const OutputPlacement plan, plan_output_window(monitors, primary, stored_output));
  GtkWindow* window = build_window(app, output_window_spec());
  // The output window is built only after a plan exists; a taken label fails at this point.
  if (!window) return unexpected(std::string("a window labelled \"output\" already exists"));
  CR_TRY(place_window(window, plan.monitor, plan.fullscreen));
  gtk_widget_show(GTK_WIDGET(window));
  return {};
}

Expected<GtkWindow*, std::string> open_stage_window(PlatformApp& app, std::optional<std::int64_t> stored_stage,
                                                    const std::optional<db::DisplayRecord>& stored_info) {
  WindowSpec spec{"stage", "stage.html", "Cantoradiant Stage"};
  spec.visible = false;
  spec.accelerated = false;
  // Unlike the output window, the stage window is built before a monitor is chosen, which is why
  // the failure path below must destroy it.
  GtkWindow* window = build_window(app, spec);
  if (!window) return unexpected(std::string("a window labelled \"stage\" already exists"));
  auto chosen = [&]() -> Expected<Monitor, std::string> {
    CR_ASSIGN(const auto monitors, list_monitors());
    CR_ASSIGN(const auto primary, primary_monitor());
    return plan_stage_window(monitors, primary, stored_stage, stored_info);
  }();
  if (!chosen) {
    // The hidden window would otherwise stay behind, unseen.
    gtk_widget_destroy(GTK_WIDGET(window));
    return unexpected(std::move(chosen).error());
  }
  (void)place_window(window, *chosen, false);
  gtk_widget_show(GTK_WIDGET(window));
  return window;
}

}  // namespace cr::desktop
