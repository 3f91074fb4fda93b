#pragma once
// Placing a window on a monitor: the positions and sizes, and the order of the
// window operations with the first error as the result.
#include <cstdint>
#include <string>

#include "cr/common/expected.hpp"
#include "displays/monitor.hpp"

namespace cr::desktop {

// A window rectangle in physical pixels; 64 bits so that no sum overflows.
struct WindowRect {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool operator==(const WindowRect&) const = default;
};

// Offset by an eighth of the monitor's size, three quarters of it (rounded down).
WindowRect windowed_rect(const Monitor& monitor);
// The whole monitor.
WindowRect fullscreen_rect(const Monitor& monitor);

// The window operations placement needs; the platform implements them.
class PlaceableWindow {
 public:
  using Result = Expected<void, std::string>;
  virtual ~PlaceableWindow() = default;
  virtual Result leave_fullscreen() = 0;
  virtual Result move_to(std::int64_t x, std::int64_t y) = 0;
  virtual Result resize_to(std::int64_t width, std::int64_t height) = 0;
  // Borderless full screen on that monitor.
  virtual Result enter_fullscreen(const Monitor& monitor) = 0;
};

// Leave full screen, move, resize; stops at the first error.
PlaceableWindow::Result place_windowed(PlaceableWindow& window, const Monitor& monitor);
// Leave full screen (a window manager does not move a full-screen window),
// move, resize, enter full screen on the monitor; stops at the first error.
PlaceableWindow::Result place_fullscreen(PlaceableWindow& window, const Monitor& monitor);

}  // namespace cr::desktop
