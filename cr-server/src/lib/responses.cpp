/*
 * Builds the server's fixed-form HTTP responses. All of them except the preflight pass through
 * finish_response, which sets the version, keep-alive, the CORS headers and HEAD handling. Every
 * response sets its content length, either zero or computed from the body.
 */
#include "lib/responses.hpp"

namespace cr::server {

void add_cors_headers(http::fields& fields, bool preflight) {
  fields.set(http::field::access_control_allow_origin, "*");
  if (preflight) {
    fields.set(http::field::access_control_allow_methods, "*");
    fields.set(http::field::access_control_allow_headers, "*");
  } else {
    fields.set(http::field::access_control_expose_headers, "*");
  }
  fields.set(http::field::vary, "origin, access-control-request-method, access-control-request-headers");
}

http::message_generator preflight_response(const Request& req) {
  // A preflight reply skips finish_response, so it carries the preflight CORS headers instead of
  // the exposing ones.
  http::response<http::empty_body> res{http::status::ok, req.version()};
  res.keep_alive(req.keep_alive());
  add_cors_headers(res.base(), true);
  res.content_length(0);
  return res;
}

http::message_generator empty_response(const Request& req, http::status status) {
  http::response<http::empty_body> res{status, req.version()};
  res.content_length(0);
  return finish_response(req, std::move(res));
}

http::message_generator json_response(const Request& req, http::status status, std::string body) {
  http::response<http::string_body> res{status, req.version()};
  res.set(http::field::content_type, "application/json");
  res.body() = std::move(body);
  // prepare_payload sets Content-Length from the body. For a HEAD request, finish_response copies
  // that length onto the reply without a body.
  res.prepare_payload();
  return finish_response(req, std::move(res));
}

http::message_generator method_not_allowed(const Request& req) {
  http::response<http::empty_body> res{http::status::method_not_allowed, req.version()};
  // Allow names GET and HEAD, the only methods that is_read in the routes accepts.
  res.set(http::field::allow, "GET, HEAD");
  res.content_length(0);
  return finish_response(req, std::move(res));
}

}  // namespace cr::server
