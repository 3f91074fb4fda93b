/*
 * Starts the HTTP server: it builds the shared ServerState and a Hub from the config, binds a
 * listening socket on the requested port and runs an accept loop that passes each connection to
 * start_http_session. Binding first tries one dual-stack IPv6 socket and falls back to a plain
 * IPv4 socket only when that fails. The port actually bound is read back, so a config port of 0
 * reports the port the system chose. Listener keeps itself alive through shared_from_this in each
 * pending handler, and the loop runs until stop closes the acceptor and cancels the retry timer on
 * the acceptor's strand. Accept errors that mean resources ran out pause on a timer before
 * retrying; any other error except connection_aborted ends the loop.
 */
#include "cr/server/server.hpp"

#include <chrono>
#include <iostream>

#include <boost/asio/steady_timer.hpp>

#include "lib/http_session.hpp"
#include "lib/routes.hpp"

namespace cr::server {
namespace {

using net::ip::tcp;

// All interfaces, IPv6 with IPv4 mapped in.
// The acceptor lives on a strand: accepting and closing may come from any thread.
Expected<tcp::acceptor, beast::error_code> bind_listener(net::io_context& io, std::uint16_t port) {
  tcp::acceptor acceptor(net::make_strand(io));
  beast::error_code ec;
  acceptor.open(tcp::v6(), ec);
  // Turning v6_only off lets this one socket also take IPv4 clients as mapped addresses. Each `if
  // (!ec)` step is skipped once an earlier step failed, so ec holds the first failing step's
  // error.
  if (!ec) acceptor.set_option(net::ip::v6_only(false), ec);
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.non_blocking(true, ec);
  if (!ec) acceptor.bind(tcp::endpoint(net::ip::address_v6::any(), port), ec);
  if (!ec) acceptor.listen(1024, ec);
  // The half-set-up socket is closed before returning, so the IPv4 fallback can try the same port.
  if (ec) {
    beast::error_code ignored;
    acceptor.close(ignored);
    return unexpected(ec);
  }
  return acceptor;
}

// Used only when the dual-stack bind fails; it listens on IPv4 alone, with a backlog of 128
// instead of 1024.
Expected<tcp::acceptor, beast::error_code> bind_ipv4_listener(net::io_context& io, std::uint16_t port) {
  tcp::acceptor acceptor(net::make_strand(io));
  beast::error_code ec;
  acceptor.open(tcp::v4(), ec);
  if (!ec) acceptor.non_blocking(true, ec);
  if (!ec) acceptor.bind(tcp::endpoint(net::ip::address_v4::any(), port), ec);
  if (!ec) acceptor.listen(128, ec);
  if (ec) return unexpected(ec);
  return acceptor;
}

// Out of descriptors or buffers, the pending connection stays in the backlog
// and accepting again would fail at once: wait a little for some to be freed.
constexpr auto kAcceptRetryDelay = std::chrono::milliseconds(100);

// Only these four codes lead to a delayed retry; any other error is handled in accept's handler.
bool out_of_resources(const beast::error_code& ec) {
  return ec == net::error::no_descriptors || ec == net::error::no_buffer_space || ec == net::error::no_memory ||
         ec == boost::system::errc::too_many_files_open_in_system;
}

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(net::io_context& io, tcp::acceptor acceptor, std::shared_ptr<const ServerState> state)
      : io_(io), acceptor_(std::move(acceptor)), retry_(acceptor_.get_executor()), state_(std::move(state)) {}

  void accept() {
    // Each accepted socket gets a strand of its own, so a session's handlers run one at a time
    // apart from the acceptor's strand.
    acceptor_.async_accept(net::make_strand(io_), [self = shared_from_this()](beast::error_code ec,
                                                                              tcp::socket socket) {
      // stop closes the acceptor, which aborts the pending accept; returning without re-arming
      // ends the loop and drops the handler's reference to the listener.
      if (ec == net::error::operation_aborted) return;  // shut down
      if (!ec) {
        start_http_session(std::move(socket), self->state_);
      } else if (out_of_resources(ec)) {
        return self->accept_later();
      } else if (ec != net::error::connection_aborted) {
        std::cerr << "cr-server stopped with error: " << ec.message() << "\n";
        return;
      }
      self->accept();
    });
  }

  void stop() {
    // Posted to the acceptor's strand so the close and cancel run in order with the accept and
    // retry handlers, which is what lets shutdown be called from any thread.
    net::post(acceptor_.get_executor(), [self = shared_from_this()] {
      beast::error_code ignored;
      self->acceptor_.close(ignored);
      self->retry_.cancel();
    });
  }

 private:
  void accept_later() {
    retry_.expires_after(kAcceptRetryDelay);
    // The retry goes ahead only if the timer was not cancelled and the acceptor is still open;
    // stop does both, so a pending retry ends the loop.
    retry_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec && self->acceptor_.is_open()) self->accept();
    });
  }

  net::io_context& io_;
  tcp::acceptor acceptor_;
  // On the acceptor's strand, like every step of the loop.
  net::steady_timer retry_;
  std::shared_ptr<const ServerState> state_;
};

}  // namespace

Expected<ServerHandle, std::string> start_server(net::io_context& io, ServerConfig config) {
  // Created once and placed in both ServerState and the returned handle, so sessions and the
  // caller share the same Hub.
  auto hub = std::make_shared<Hub>(config.bridge, std::move(config.accept_token), io.get_executor());

  auto state = std::make_shared<ServerState>(ServerState{
      .media_folder = std::move(config.media_folder),
      .phone_folder = std::move(config.phone_folder),
      .bridge = std::move(config.bridge),
      .media_path_by_id = std::move(config.media_path_by_id),
      .media_has_thumbnail = std::move(config.media_has_thumbnail),
      .hub = hub,
      .control_origins = std::move(config.control_origins),
      .queue_limits = config.queue_limits,
      .write_timeout = config.write_timeout,
  });

  auto acceptor = bind_listener(io, config.port);
  // When the fallback also fails, its error replaces the first one, so the message returned is the
  // IPv4 bind's.
  if (!acceptor) acceptor = bind_ipv4_listener(io, config.port);
  if (!acceptor) return unexpected(acceptor.error().message());

  beast::error_code ec;
  // Reads back the real port; with config.port 0 this is the port the system assigned.
  const auto local = acceptor->local_endpoint(ec);
  if (ec) return unexpected(ec.message());

  auto listener = std::make_shared<Listener>(io, std::move(*acceptor), std::move(state));
  // The first accept is armed before returning; from then on the pending handler and the shutdown
  // lambda keep the listener alive.
  listener->accept();
  return ServerHandle{
      .hub = hub,
      .port = local.port(),
      .shutdown = [listener] { listener->stop(); },
      .addresses = {},
  };
}

}  // namespace cr::server
