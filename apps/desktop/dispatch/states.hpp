#pragma once
// The values the application shares with the commands. The start-up task sets
// them once they exist, on its own thread; commands read them on theirs.
#include <memory>
#include <mutex>

namespace cr::db {
class SharedEngineCell;
}
namespace cr::server {
struct ServerHandle;
}

namespace cr::desktop {

struct LyricsTransport;

// One shared value: null until it is set.
template <class T>
class StateSlot {
 public:
  void set(std::shared_ptr<T> value) {
    std::lock_guard lock(mu_);
    value_ = std::move(value);
  }
  std::shared_ptr<T> get() const {
    std::lock_guard lock(mu_);
    return value_;
  }

 private:
  mutable std::mutex mu_;
  std::shared_ptr<T> value_;
};

struct SharedStates {
  // Set first by the start-up task.
  StateSlot<db::SharedEngineCell> engine;
  // Set last: once it is there, the start has finished.
  StateSlot<server::ServerHandle> server;
  // Tests route "lyrics:search" to a local service; the program sets none.
  StateSlot<LyricsTransport> lyrics_transport;
};

}  // namespace cr::desktop
