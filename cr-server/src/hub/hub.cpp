#include "cr/server/hub.hpp"

#include <vector>

#include <boost/asio/post.hpp>

#include "cr/server/live_json.hpp"

namespace cr::server {

Hub::Hub(std::shared_ptr<db::EngineBridge> bridge, AcceptToken accept_token, boost::asio::any_io_executor executor)
    : bridge_(std::move(bridge)), accept_token_(std::move(accept_token)), executor_(std::move(executor)) {}

bool Hub::accept_token(const std::optional<std::string>& token) const {
  return !accept_token_ || accept_token_(token);
}

void Hub::register_client(std::uint64_t id, std::shared_ptr<OutgoingQueue> queue) {
  std::lock_guard lock(clients_mutex_);
  clients_[id] = std::move(queue);
}

void Hub::unregister_client(std::uint64_t id) {
  std::shared_ptr<OutgoingQueue> gone;
  {
    std::lock_guard lock(clients_mutex_);
    auto it = clients_.find(id);
    if (it == clients_.end()) return;
    gone = std::move(it->second);
    clients_.erase(it);
  }
}

std::size_t Hub::client_count() const {
  std::lock_guard lock(clients_mutex_);
  return clients_.size();
}

void Hub::broadcast_state(const db::LiveState& state) {
  broadcast_text(std::make_shared<const std::string>(state_message_json(state)));
}

void Hub::broadcast_text(const SharedText& text) {
  std::vector<std::shared_ptr<OutgoingQueue>> idle;
  {
    std::lock_guard lock(clients_mutex_);
    idle.reserve(clients_.size());
    // A queue that refuses (closed, or just overflowed) drops its copy.
    for (auto& [id, queue] : clients_)
      if (queue->push_unwoken(text) == OutgoingQueue::Push::idle) idle.push_back(queue);
  }
  // Waking a connection is a post to its strand; the caller holds the engine
  // lock, so all of them go in one task.
  if (idle.empty()) return;
  boost::asio::post(executor_, [idle = std::move(idle)] {
    for (const auto& queue : idle) queue->wake();
  });
}

}  // namespace cr::server
