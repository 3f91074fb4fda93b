#pragma once
// The backlog of text messages waiting for one live-channel connection's writer.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace cr::server {

using SharedText = std::shared_ptr<const std::string>;

struct QueueLimits {
  std::size_t max_messages = 64;
  std::size_t max_bytes = 16u << 20;
};

// Any thread may push; one consumer pops. Pushing never waits: it stores the
// message and, when the consumer had run dry, calls `wake` (outside the lock)
// so that the consumer starts writing again. A backlog past the limits means
// the client stopped reading: the queue closes, drops its backlog and calls
// `overflow` once, and the connection is then closed; the page reconnects
// and receives a fresh state.
class OutgoingQueue {
 public:
  // `idle`: queued for a consumer that had run dry, which the caller must
  // wake (only `push_unwoken` answers it).
  enum class Push { queued, closed, overflow, idle };

  OutgoingQueue(std::function<void()> wake, std::function<void()> overflow, QueueLimits limits = {});

  Push push(SharedText message);

  // Like push, but leaves waking the consumer to the caller, who answers
  // `idle` with `wake()`: a broadcast wakes all idle consumers with one post.
  Push push_unwoken(SharedText message);
  void wake() const;

  // The next message; none means the queue is empty (or closed) and the next
  // push will wake the consumer.
  std::optional<SharedText> pop();

  // Refuses every later push and drops the backlog.
  void close();
  bool closed() const;

 private:
  std::function<void()> wake_;
  std::function<void()> overflow_;
  QueueLimits limits_;
  mutable std::mutex mutex_;
  std::deque<SharedText> messages_;
  std::size_t bytes_ = 0;
  bool consumer_waiting_ = false;
  bool closed_ = false;
};

}  // namespace cr::server
