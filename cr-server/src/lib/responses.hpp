#pragma once
// Finished responses: version, keep-alive, the cross-origin headers, and HEAD
// answered with the headers alone.
#include <string>

#include <boost/beast/http/message_generator.hpp>

#include "lib/http_types.hpp"

namespace cr::server {

// Every response allows any origin; only the answer to a preflight names the
// allowed methods and headers, every other one exposes every header.
void add_cors_headers(http::fields& fields, bool preflight);

http::message_generator preflight_response(const Request& req);
http::message_generator empty_response(const Request& req, http::status status);
http::message_generator json_response(const Request& req, http::status status, std::string body);
http::message_generator method_not_allowed(const Request& req);

template <class Body>
http::message_generator finish_response(const Request& req, http::response<Body>&& res) {
  res.version(req.version());
  res.keep_alive(req.keep_alive());
  add_cors_headers(res.base(), false);
  if (req.method() == http::verb::head) {
    const std::string length(res.has_content_length() ? res[http::field::content_length] : "0");
    http::response<http::empty_body> head{std::move(res.base())};
    head.set(http::field::content_length, length);
    return head;
  }
  return std::move(res);
}

}  // namespace cr::server
