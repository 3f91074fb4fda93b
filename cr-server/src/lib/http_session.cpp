/*
 * Runs one accepted TCP connection as a chain of asynchronous handlers. Each handler captures a
 * shared_ptr to the session, so the session lives until its last pending operation ends. read
 * parses one request with a fresh parser, under a body limit and a timeout. on_read either hands
 * the stream to the live channel for a WebSocket upgrade of /ws, or builds a response through
 * route_request. write and on_write then send that response in pieces and loop back to read while
 * the connection is kept alive. Any error ends in a send-side shutdown.
 */
#include "lib/http_session.hpp"

#include <boost/beast/websocket/rfc6455.hpp>

#include "hub/live_connection.hpp"

namespace cr::server {
namespace {

constexpr auto kRequestTimeout = std::chrono::seconds(60);
constexpr std::uint64_t kBodyLimit = 64 * 1024;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(net::ip::tcp::socket socket, std::shared_ptr<const ServerState> state)
      : stream_(std::move(socket)), state_(std::move(state)) {}

  void read() {
    // A new parser is needed for each request, because release consumes the message it holds, and
    // body_limit has to be set before any body is read.
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    stream_.expires_after(kRequestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
  }

 private:
  void on_read(beast::error_code ec) {
    if (ec) return shutdown();
    Request req = parser_->release();
    if (beast::websocket::is_upgrade(req) && target_path(req) == "/ws") {
      beast::error_code peer_ec;
      const auto peer = stream_.socket().remote_endpoint(peer_ec);
      if (peer_ec) return;
      // The stream, the request and the client address all move to the live connection. This
      // session keeps no socket afterwards and is freed once this handler returns.
      start_live_connection(std::move(stream_), std::move(req), peer.address(), *state_);
      return;
    }
    response_.emplace(route_request(*state_, req));
    write();
  }

  // A large file takes as long as the client needs, but each piece must go
  // within the write timeout: a client that stops reading is cut off, and its
  // socket and file are freed.
  void write() {
    beast::error_code ec;
    const auto pieces = response_->prepare(ec);
    if (ec) return shutdown();
    stream_.expires_after(state_->write_timeout);
    stream_.async_write_some(pieces, [self = shared_from_this()](beast::error_code ec, std::size_t n) {
      self->on_write(ec, n);
    });
  }

  void on_write(beast::error_code ec, std::size_t n) {
    if (ec) return shutdown();
    response_->consume(n);
    if (!response_->is_done()) return write();
    const bool keep_alive = response_->keep_alive();
    response_.reset();
    if (!keep_alive) return shutdown();
    read();
  }

  void shutdown() {
    beast::error_code ignored;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  std::shared_ptr<const ServerState> state_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::message_generator> response_;
};

}  // namespace

void start_http_session(net::ip::tcp::socket socket, std::shared_ptr<const ServerState> state) {
  std::make_shared<HttpSession>(std::move(socket), std::move(state))->read();
}

}  // namespace cr::server
