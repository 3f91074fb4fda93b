/*
 * Adapts a SharedEngine to the EngineBridge interface and to media lookup callbacks. Each call
 * holds the engine's lock for its whole duration and runs one controller operation. Store errors
 * are turned into their message text. The media lookups treat any read failure as no thumbnail or
 * no path.
 */
#include "cr/db/controller/engine.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/repos/media.hpp"

namespace cr::db {

namespace {

class ControllerBridge final : public EngineBridge {
 public:
  explicit ControllerBridge(SharedEngine engine) : engine_(std::move(engine)) {}

  // Returns a copy of the live state taken under the lock, so later changes do not alter it.
  LiveState snapshot() override { return engine_->lock().controller().state; }

  Expected<void, std::string> go_live(std::int64_t item_index, std::int64_t slide_index) override {
    return with_error_text(db::go_live(engine_->lock().controller(), item_index, slide_index));
  }
  Expected<void, std::string> live_next() override {
    return with_error_text(db::live_next(engine_->lock().controller()));
  }
  Expected<void, std::string> live_prev() override {
    // live_prev gives no result to check, so this call always reports success.
    db::live_prev(engine_->lock().controller());
    return {};
  }
  void set_output_mode(ModeOrLive mode) override { db::set_output_mode(engine_->lock().controller(), mode); }

 private:
  SharedEngine engine_;
};

}  // namespace

std::shared_ptr<EngineBridge> make_engine_bridge(SharedEngine engine) {
  return std::make_shared<ControllerBridge>(std::move(engine));
}

MediaHasThumbnail make_media_has_thumbnail(SharedEngine engine) {
  return [engine = std::move(engine)](std::string_view media_id) {
    auto guard = engine->lock();
    auto asset = get_media_asset(guard.controller().db(), media_id);
    // True only when the read succeeded, an asset was found and that asset has a thumbnail.
    return asset && *asset && (*asset)->has_thumbnail;
  };
}

MediaPathById make_media_path_by_id(SharedEngine engine) {
  return [engine = std::move(engine)](std::string_view media_id) -> std::optional<std::string> {
    auto guard = engine->lock();
    auto path = get_media_path(guard.controller().db(), media_id);
    // Any store error gives none, not just a missing row.
    if (!path) return std::nullopt;
    return *path;
  };
}

}  // namespace cr::db
