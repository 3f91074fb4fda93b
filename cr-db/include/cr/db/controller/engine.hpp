#pragma once
// The shared application state (Engine), its Controller, the change notifier,
// the cell that later holds the server's hub, and the doors the server uses.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "cr/common/expected.hpp"
#include "cr/db/connection.hpp"
#include "cr/db/controller/live_state.hpp"
#include "cr/db/store_error.hpp"

namespace cr::db {

// Called with the whole state after every change, inside the engine lock. It
// must only queue: no second lock of the engine, no snapshot, no waiting.
using ChangeNotifier = std::function<void(const LiveState&)>;

struct Controller {
  LiveState state;
  Connection connection;
  ChangeNotifier on_change;

  sqlite3* db() const { return connection.get(); }
};

// Takes over the connection and the notifier and reads the clock settings;
// every other field starts at LiveState's defaults. Does not notify.
Controller new_controller(Connection connection, ChangeNotifier on_change);

struct Engine {
  Controller controller;
  std::filesystem::path media_folder;
};

// The Engine behind its one non-re-entrant mutex (the engine lock).
class SharedEngineCell {
 public:
  explicit SharedEngineCell(Engine engine) : engine_(std::move(engine)) {}
  SharedEngineCell(const SharedEngineCell&) = delete;
  SharedEngineCell& operator=(const SharedEngineCell&) = delete;

  // Holds the engine lock for its lifetime.
  class Guard {
   public:
    Engine& operator*() const { return *engine_; }
    Engine* operator->() const { return engine_; }
    Controller& controller() const { return engine_->controller; }

   private:
    friend class SharedEngineCell;
    Guard(std::mutex& m, Engine& e) : lock_(m), engine_(&e) {}
    std::unique_lock<std::mutex> lock_;
    Engine* engine_;
  };

  Guard lock() { return Guard(mutex_, engine_); }

 private:
  std::mutex mutex_;
  Engine engine_;
};

using SharedEngine = std::shared_ptr<SharedEngineCell>;

inline SharedEngine make_shared_engine(Engine engine) {
  return std::make_shared<SharedEngineCell>(std::move(engine));
}

// What the hub cell holds: the server's hub, which publishes a state to every
// connected client.
class LiveStateSink {
 public:
  virtual ~LiveStateSink() = default;
  virtual void broadcast_state(const LiveState& state) = 0;
};

// Filled at most once, from any thread; a second fill is ignored.
class HubCell {
 public:
  // True when this call filled the cell.
  bool fill(std::shared_ptr<LiveStateSink> hub);
  std::shared_ptr<LiveStateSink> get() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<LiveStateSink> hub_;
};

// The notifier start-up installs: hands each state to the hub once the cell
// has been filled, and does nothing before.
ChangeNotifier make_notify_hub(std::shared_ptr<HubCell> hub_cell);

// The operations the local server may ask of the application. Each takes the
// engine lock; store errors come back as their message text.
class EngineBridge {
 public:
  virtual ~EngineBridge() = default;
  // A deep copy of the live state.
  virtual LiveState snapshot() = 0;
  virtual Expected<void, std::string> go_live(std::int64_t item_index, std::int64_t slide_index) = 0;
  virtual Expected<void, std::string> live_next() = 0;
  virtual Expected<void, std::string> live_prev() = 0;
  virtual void set_output_mode(ModeOrLive mode) = 0;
};

std::shared_ptr<EngineBridge> make_engine_bridge(SharedEngine engine);

// The media routes' lookups, each under the engine lock. A store failure
// counts as an asset that does not exist.
using MediaHasThumbnail = std::function<bool(std::string_view media_id)>;
using MediaPathById = std::function<std::optional<std::string>(std::string_view media_id)>;

MediaHasThumbnail make_media_has_thumbnail(SharedEngine engine);
MediaPathById make_media_path_by_id(SharedEngine engine);

// A copy of the row at that position of the schedule; none for a negative
// position or one past the end.
std::optional<ScheduleItemView> clone_item_view(const Controller& c, std::int64_t position);

}  // namespace cr::db
