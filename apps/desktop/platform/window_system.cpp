// The display commands' view of GDK's monitors and the program's windows. Each
// call does its GTK work on the main thread, so a command may call it from any
// thread, but never while it holds the engine lock.
#include "platform/monitors.hpp"

namespace cr::desktop {
namespace {

class GdkWindowSystem : public WindowSystem {
 public:
  explicit GdkWindowSystem(PlatformApp& app) : app_(app) {}

  Expected<std::vector<ListedMonitor>, std::string> list_monitors() override {
    return call_on_main([] { return list_monitors_with_work_areas(); });
  }
  Expected<std::optional<Monitor>, std::string> primary_monitor() override {
    return call_on_main([] { return cr::desktop::primary_monitor(); });
  }
  std::unique_ptr<PlaceableWindow> find_window(std::string_view label) override {
    const bool exists = call_on_main([&] { return cr::desktop::find_window(app_, label) != nullptr; });
    return exists ? placeable_by_label(app_, std::string(label)) : nullptr;
  }
  Result open_stage_window(std::optional<std::int64_t> stored_id,
                           const std::optional<db::DisplayRecord>& stored_record) override {
    return call_on_main([&]() -> Result {
      CR_TRY(cr::desktop::open_stage_window(app_, stored_id, stored_record));
      return {};
    });
  }

 private:
  PlatformApp& app_;
};

}  // namespace

std::unique_ptr<WindowSystem> make_window_system(PlatformApp& app) { return std::make_unique<GdkWindowSystem>(app); }

}  // namespace cr::desktop
