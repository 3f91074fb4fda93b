/*
 * Holds the shared Asio and Beast aliases, the request type with a string body, and helpers that
 * split a request target at its first '?'.
 */
#pragma once
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace cr::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

using Request = http::request<http::string_body>;

// The path of a request target, without its query.
inline std::string_view target_path(const Request& req) {
  std::string_view t = req.target();
  return t.substr(0, t.find('?'));
}

inline std::string_view target_query(const Request& req) {
  std::string_view t = req.target();
  const auto q = t.find('?');
  // A target with no '?' gives an empty query, and "/x?" does too. A target of "/a?b?c" gives
  // "b?c".
  return q == std::string_view::npos ? std::string_view() : t.substr(q + 1);
}

}  // namespace cr::server
