#include "cr/server/hub.hpp"

#include "cr/server/live_json.hpp"

namespace cr::server {

Hub::Hub(std::shared_ptr<db::EngineBridge> bridge, AcceptToken accept_token)
    : bridge_(std::move(bridge)), accept_token_(std::move(accept_token)) {}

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
  std::lock_guard lock(clients_mutex_);
  // A queue that refuses (closed, or just overflowed) drops its copy.
  for (auto& [id, queue] : clients_) queue->push(text);
}

}  // namespace cr::server
