#pragma once
// What the commands need of the program around them. The desktop program
// implements it over GTK; the test harness over plain threads and fakes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"
#include "cr/common/json.hpp"

namespace cr::desktop {

class WindowSystem;

class Host {
 public:
  virtual ~Host() = default;
  // One entry of the text log; write errors are ignored.
  virtual void append_log_line(std::string_view message) = 0;
  // A page event to every window.
  virtual void emit_event(std::string_view name, const Json& payload) = 0;
  // Runs work off the main thread, where it may wait (for a dialog, for the
  // network) without holding up the other tasks.
  virtual void spawn(std::function<void()> task) = 0;
  // Closes the window with that label as closing it by hand does, before it
  // returns; an error when the window stays open. A window that does not
  // exist, or a host without windows, has nothing to close.
  virtual Expected<void, std::string> request_window_close(std::string_view /*label*/) { return {}; }
  // The monitors and windows; null for a host without windows.
  virtual WindowSystem* window_system() { return nullptr; }

  // The media import's open-file dialog: several files, the media filters.
  // Called from a task, never on the main thread; waits until the dialog
  // closes. The picked local files in order, none when cancelled; an error
  // when no dialog can be shown.
  using PickedFiles = Expected<std::optional<std::vector<std::filesystem::path>>, std::string>;
  virtual PickedFiles pick_media_files() { return unexpected(std::string("No file dialog is available")); }
};

}  // namespace cr::desktop
