/*
 * Runs one live-channel websocket. start_live_connection picks the granted role from the query,
 * peer and Origin header; start configures the stream and accepts. After the accept, the
 * connection registers an OutgoingQueue with the hub, writes a snapshot, then reads client
 * messages in a loop while writing queued texts one at a time. The queue's wake and overflow
 * callbacks hold only a weak pointer and post onto the connection's executor. Each pending async
 * operation holds a shared pointer until it completes.
 */
#include "hub/live_connection.hpp"

#include <boost/beast/websocket.hpp>

#include "cr/server/client_msg.hpp"
#include "cr/server/live_json.hpp"
#include "cr/server/live_query.hpp"

namespace cr::server {
namespace {

namespace websocket = beast::websocket;

constexpr std::size_t kMaxMessage = 64u << 20;
// Frames of a large state message: few writes per message, and room between
// them for a pong.
constexpr std::size_t kWriteBuffer = 128u << 10;

class LiveConnection : public std::enable_shared_from_this<LiveConnection> {
 public:
  LiveConnection(beast::tcp_stream stream, std::shared_ptr<Hub> hub, ClientRole role,
                 std::optional<std::string> token, const ServerState& state)
      : ws_(std::move(stream)),
        executor_(ws_.get_executor()),
        hub_(std::move(hub)),
        role_(role),
        token_(std::move(token)),
        limits_(state.queue_limits),
        write_timeout_(state.write_timeout),
        write_timer_(executor_) {}

  void start(Request request) {
    // The tcp_stream's own expiry is switched off. The websocket timeouts set below and
    // write_timer_ govern the connection instead.
    beast::get_lowest_layer(ws_).expires_never();
    // A state message must not wait for the client's delayed acknowledgement.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(net::ip::tcp::no_delay(true), ignored);
    websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
    // Idle clients are never dropped for silence; a client that stops reading is caught by
    // write_timer_ instead.
    timeouts.idle_timeout = websocket::stream_base::none();
    ws_.set_option(timeouts);
    ws_.read_message_max(kMaxMessage);
    ws_.write_buffer_bytes(kWriteBuffer);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& res) { add_cors_headers(res.base(), false); }));
    // The captured shared_ptr keeps the connection alive until the accept completes. start
    // therefore needs an object already owned by a shared_ptr.
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) { self->on_accept(ec); });
  }

 private:
  void on_accept(beast::error_code ec) {
    if (ec) return;
    // A remote client whose token the hub rejects is closed before registration. close then skips
    // unregistering, because queue_ is still null.
    if (role_ == ClientRole::remote && !hub_->accept_token(token_)) return close();
    std::weak_ptr<LiveConnection> weak = shared_from_this();
    queue_ = std::make_shared<OutgoingQueue>(
        [weak, ex = executor_] {
          // The weak pointer means a queue that outlives its connection does not keep it alive.
          // Posting moves write_next from the pushing thread onto the connection's executor.
          if (auto self = weak.lock()) net::post(ex, [self] { self->write_next(); });
        },
        [weak, ex = executor_] {
          if (auto self = weak.lock()) net::post(ex, [self] { self->close(); });
        },
        limits_);
    // Registration comes before the snapshot, so a change made in between lands in the queue as
    // well and is not lost.
    id_ = hub_->next_client_id();
    hub_->register_client(id_, queue_);
    // The snapshot holds the engine lock only while it copies.
    auto first = std::make_shared<const std::string>(state_message_json(hub_->bridge().snapshot()));
    // The snapshot is written directly, not through the queue, so it goes first. The completion
    // handler's write_next then drains whatever piled up meanwhile.
    write(std::move(first));
    read();
  }

  void read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->close();
      // Only text frames reach handle_client_text; binary frames are read and dropped.
      if (self->ws_.got_text()) {
        const std::string text = beast::buffers_to_string(self->buffer_.data());
        handle_client_text(*self->hub_, text, *self->queue_, self->role_);
      }
      self->buffer_.consume(self->buffer_.size());
      self->read();
    });
  }

  void write_next() {
    // Only one write runs at a time. A pop that finds the queue empty marks the consumer as
    // waiting, so the next push wakes this method again.
    if (writing_ || closed_) return;
    if (auto next = queue_->pop()) write(std::move(*next));
  }

  void write(SharedText text) {
    // Holding the text in writing_ keeps its buffer alive for async_write and marks a write as in
    // progress.
    writing_ = std::move(text);
    ws_.text(true);
    // A write still unfinished after write_timeout_ closes the connection. Cancelling the timer on
    // completion hands the wait an error, which the handler ignores.
    write_timer_.expires_after(write_timeout_);
    write_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->close();  // a client that stopped reading
    });
    ws_.async_write(net::buffer(*writing_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->write_timer_.cancel();
      self->writing_.reset();
      if (ec) return self->close();
      self->write_next();
    });
  }

  // Leaves the hub and drops the socket; the pending operations end with
  // errors and release the connection. No close frame is sent.
  void close() {
    if (closed_) return;
    closed_ = true;
    if (queue_) {
      // Unregistering first stops further broadcasts to this queue. Closing the queue then drops
      // its backlog and refuses later pushes.
      hub_->unregister_client(id_);
      queue_->close();
    }
    write_timer_.cancel();
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(ws_).socket();
    socket.shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }

  websocket::stream<beast::tcp_stream> ws_;
  beast::tcp_stream::executor_type executor_;
  std::shared_ptr<Hub> hub_;
  ClientRole role_;
  std::optional<std::string> token_;
  QueueLimits limits_;
  std::chrono::milliseconds write_timeout_;
  net::steady_timer write_timer_;
  std::shared_ptr<OutgoingQueue> queue_;
  std::uint64_t id_ = 0;
  beast::flat_buffer buffer_;
  SharedText writing_;
  bool closed_ = false;
};

}  // namespace

void start_live_connection(beast::tcp_stream stream, Request request, const net::ip::address& peer,
                           const ServerState& state) {
  const LiveQuery query = parse_live_query(target_query(request));
  std::optional<std::string_view> origin;
  if (auto it = request.find(http::field::origin); it != request.end()) origin = it->value();
  // Only a control request can be downgraded here. A remote client's token is checked later, after
  // the accept.
  const ClientRole role = granted_role(query.role, peer, origin, state.control_origins);
  auto connection = std::make_shared<LiveConnection>(std::move(stream), state.hub, role, query.token, state);
  connection->start(std::move(request));
}

}  // namespace cr::server
