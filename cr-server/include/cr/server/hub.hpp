#pragma once
// The live-channel hub: every connected client's outgoing queue, and the
// broadcast of each new live state to all of them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <boost/asio/any_io_executor.hpp>

#include "cr/db/controller/engine.hpp"
#include "cr/server/outgoing_queue.hpp"

namespace cr::server {

using AcceptToken = std::function<bool(const std::optional<std::string>& token)>;

class Hub : public db::LiveStateSink {
 public:
  // Broadcasts wake idle connections through `executor`.
  Hub(std::shared_ptr<db::EngineBridge> bridge, AcceptToken accept_token, boost::asio::any_io_executor executor);

  db::EngineBridge& bridge() const { return *bridge_; }
  bool accept_token(const std::optional<std::string>& token) const;

  // Ids start at 1 and are never reused.
  std::uint64_t next_client_id() { return next_id_.fetch_add(1); }
  void register_client(std::uint64_t id, std::shared_ptr<OutgoingQueue> queue);
  void unregister_client(std::uint64_t id);
  std::size_t client_count() const;

  // Serialises once and queues the same text to every client. Runs inside the
  // engine lock (engine first, client list second) and never waits: it only
  // appends to the queues, and one posted task wakes the idle connections.
  void broadcast_state(const db::LiveState& state) override;
  void broadcast_text(const SharedText& text);

 private:
  std::shared_ptr<db::EngineBridge> bridge_;
  AcceptToken accept_token_;
  boost::asio::any_io_executor executor_;
  mutable std::mutex clients_mutex_;
  std::map<std::uint64_t, std::shared_ptr<OutgoingQueue>> clients_;
  std::atomic<std::uint64_t> next_id_{1};
};

}  // namespace cr::server
