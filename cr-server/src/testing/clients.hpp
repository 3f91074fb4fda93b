/*
 * Blocking clients that open a fresh connection for each use. http_request sends one HTTP/1.1
 * request with an empty body and reads the whole reply into an HttpReply. WsClient does the
 * WebSocket handshake in its constructor and then reads messages one at a time by driving its own
 * io_context.
 */
#pragma once
// Real HTTP and WebSocket clients for the server tests. Every wait has a
// generous deadline that only turns a hang into a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace cr::testing {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

// One deadline covers the connect, the write and each read.
constexpr auto kDeadline = std::chrono::seconds(20);

struct HttpReply {
  int status = 0;
  http::fields headers;
  std::string body;
  std::string header(http::field f) const {
    auto it = headers.find(f);
    return it == headers.end() ? std::string("<none>") : std::string(it->value());
  }
  std::string header(std::string_view name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string("<none>") : std::string(it->value());
  }
};

inline HttpReply http_request(std::uint16_t port, http::verb method, const std::string& target,
                              const std::vector<std::pair<std::string, std::string>>& headers = {},
                              const std::string& host = "127.0.0.1") {
  net::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(kDeadline);
  stream.connect(net::ip::tcp::endpoint(net::ip::make_address(host), port));
  http::request<http::empty_body> req{method, target, 11};
  req.set(http::field::host, "127.0.0.1");
  for (const auto& [k, v] : headers) req.set(k, v);
  http::write(stream, req);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // Raised to 1 GiB so that large media bodies do not fail the parse.
  parser.body_limit(1u << 30);
  // A HEAD reply carries Content-Length but no body, so the parser must not wait for body bytes.
  if (method == http::verb::head) parser.skip(true);
  http::read(stream, buffer, parser);
  auto res = parser.release();
  HttpReply out;
  out.status = static_cast<int>(res.result_int());
  for (const auto& f : res.base()) out.headers.insert(f.name_string(), f.value());
  out.body = std::move(res.body());
  return out;
}

inline HttpReply http_get(std::uint16_t port, const std::string& target,
                          const std::vector<std::pair<std::string, std::string>>& headers = {}) {
  return http_request(port, http::verb::get, target, headers);
}

class WsClient {
 public:
  WsClient(std::uint16_t port, const std::string& target = "/ws",
           std::optional<std::string> origin = std::nullopt, const std::string& host = "127.0.0.1")
      : ws_(io_) {
    beast::get_lowest_layer(ws_).expires_after(kDeadline);
    beast::get_lowest_layer(ws_).connect(net::ip::tcp::endpoint(net::ip::make_address(host), port));
    // Origin is added only when one is given, so tests can make handshakes with and without it.
    ws_.set_option(websocket::stream_base::decorator([origin](websocket::request_type& req) {
      if (origin) req.set(http::field::origin, *origin);
    }));
    ws_.handshake("127.0.0.1", target);
    // The deadline is cleared after the handshake so an idle client is not timed out between
    // reads; each read sets its own deadline.
    beast::get_lowest_layer(ws_).expires_never();
  }

  void send(const std::string& text) {
    ws_.text(true);
    ws_.write(net::buffer(text));
  }
  void send_binary(const std::string& bytes) {
    ws_.binary(true);
    ws_.write(net::buffer(bytes));
    ws_.text(true);
  }

  // The next text message; none when the connection closed first.
  std::optional<std::string> read() {
    beast::flat_buffer buffer;
    std::optional<beast::error_code> result;
    beast::get_lowest_layer(ws_).expires_after(kDeadline);
    ws_.async_read(buffer, [&](beast::error_code ec, std::size_t) { result = ec; });
    // restart is needed because run_one leaves io_ stopped once it runs out of work; the loop runs
    // handlers until the read completes or the deadline fires.
    io_.restart();
    while (!result && io_.run_one() > 0) {
    }
    beast::get_lowest_layer(ws_).expires_never();
    // A close, a timeout or any other error all give nullopt.
    if (!result || *result) return std::nullopt;
    return beast::buffers_to_string(buffer.data());
  }

  // Reads until `pred` holds for a message; fails on close.
  std::string read_until(const std::function<bool(const std::string&)>& pred) {
    // Every message that does not satisfy pred is dropped.
    while (auto m = read()) {
      if (pred(*m)) return *m;
    }
    ADD_FAILURE() << "connection closed before the expected message";
    return {};
  }

  websocket::stream<beast::tcp_stream>& stream() { return ws_; }

 private:
  net::io_context io_;
  websocket::stream<beast::tcp_stream> ws_;
};

}  // namespace cr::testing
