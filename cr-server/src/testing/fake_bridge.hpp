/*
 * Stands in for the engine in server tests: each EngineBridge operation takes the mutex and logs a
 * text line in calls. Operations that edit the held LiveState then call changed, which bumps rev
 * and calls on_change while the lock is still held. Tests read the state with snapshot, make
 * operator edits with change and drain the log with take_calls.
 */
#pragma once
// An EngineBridge over a plain LiveState: each operation records its call,
// raises the revision and notifies like the live controller does.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "cr/db/controller/engine.hpp"

namespace cr::testing {

class FakeBridge : public db::EngineBridge {
 public:
  db::LiveState snapshot() override {
    std::lock_guard lock(mutex);
    return state;
  }
  // The call is logged before any check. While fail_next is set, it returns an error and changes
  // nothing. A negative item succeeds without moving the state, bumping rev or notifying.
  Expected<void, std::string> go_live(std::int64_t item, std::int64_t slide) override {
    std::lock_guard lock(mutex);
    calls.push_back("go_live " + std::to_string(item) + " " + std::to_string(slide));
    if (fail_next) return unexpected(std::string("no such table: songs"));
    if (item < 0) return {};
    state.active_item_index = item;
    state.current_slide_index = slide;
    changed();
    return {};
  }
  Expected<void, std::string> live_next() override {
    std::lock_guard lock(mutex);
    calls.push_back("live_next");
    ++state.current_slide_index;
    changed();
    return {};
  }
  Expected<void, std::string> live_prev() override {
    std::lock_guard lock(mutex);
    calls.push_back("live_prev");
    --state.current_slide_index;
    changed();
    return {};
  }
  // A value that is not an OutputMode is logged as "live-only" and keeps output_mode, yet still
  // bumps rev and notifies.
  void set_output_mode(db::ModeOrLive mode) override {
    std::lock_guard lock(mutex);
    const auto* m = std::get_if<db::OutputMode>(&mode);
    calls.push_back(std::string("set_output_mode ") +
                    (m ? std::string(db::output_mode_text(*m)) : std::string("live-only")));
    if (m) state.output_mode = *m;
    changed();
  }

  // A change made by someone else (the operator), notified the same way.
  void change(const std::function<void(db::LiveState&)>& edit) {
    std::lock_guard lock(mutex);
    edit(state);
    changed();
  }

  // Returns the log and leaves it empty, so each check sees only the calls made since the previous
  // one.
  std::vector<std::string> take_calls() {
    std::lock_guard lock(mutex);
    return std::exchange(calls, {});
  }

  std::mutex mutex;  // the engine lock
  db::LiveState state;
  std::vector<std::string> calls;
  bool fail_next = false;
  db::ChangeNotifier on_change;

 private:
  void changed() {
    ++state.rev;
    if (on_change) on_change(state);
  }
};

}  // namespace cr::testing
