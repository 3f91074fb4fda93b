/*
 * Computes the windowed and full-screen rectangles for a monitor and drives a PlaceableWindow
 * through leave, move, resize and, for full screen, enter, returning the first error unchanged.
 */
#include "displays/placement.hpp"

namespace cr::desktop {

WindowRect windowed_rect(const Monitor& monitor) {
  const std::int64_t x = monitor.bounds.x;
  const std::int64_t y = monitor.bounds.y;
  const std::int64_t w = monitor.bounds.width;
  const std::int64_t h = monitor.bounds.height;
  // Each value is widened to 64 bits before the arithmetic. Multiplying by 3 before dividing by 4
  // rounds only once: 1920x1080 at 0,0 gives 240,135 and 1440x810, and a width of 1366 gives
  // 4098/4 = 1024.
  return {x + w / 8, y + h / 8, (3 * w) / 4, (3 * h) / 4};
}

WindowRect fullscreen_rect(const Monitor& monitor) {
  return {monitor.bounds.x, monitor.bounds.y, monitor.bounds.width, monitor.bounds.height};
}

PlaceableWindow::Result place_windowed(PlaceableWindow& window, const Monitor& monitor) {
  const WindowRect r = windowed_rect(monitor);
  CR_TRY(window.leave_fullscreen());
  CR_TRY(window.move_to(r.x, r.y));
  CR_TRY(window.resize_to(r.width, r.height));
  return {};
}

PlaceableWindow::Result place_fullscreen(PlaceableWindow& window, const Monitor& monitor) {
  const WindowRect r = fullscreen_rect(monitor);
  CR_TRY(window.leave_fullscreen());
  CR_TRY(window.move_to(r.x, r.y));
  CR_TRY(window.resize_to(r.width, r.height));
  // Entered last, after the move and resize, so the window already lies on the monitor it is to
  // fill.
  CR_TRY(window.enter_fullscreen(monitor));
  return {};
}

}  // namespace cr::desktop
