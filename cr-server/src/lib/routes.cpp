/*
 * Maps each HTTP request to a response. OPTIONS always gets a preflight answer, and /api/health
 * reports the bridge's current rev. /media/<id> and /media/thumbnails/<id> serve stored files,
 * after percent-decoding the id and checking that the file lies in the media folder. A request for
 * /ws that reaches this code is not an upgrade and is refused. Every other path goes to the phone
 * page, which falls back to its own index.html. Only GET and HEAD can read; any other method gets
 * 405 with an Allow header.
 */
#include "lib/routes.hpp"

#include "cr/common/json_writer.hpp"
#include "cr/server/paths.hpp"
#include "lib/static_file.hpp"

namespace cr::server {
namespace fs = std::filesystem;

namespace {

// Builds a body of the form {"error": message}, with the message escaped by JsonWriter.
std::string error_json(std::string_view message) {
  std::string out;
  JsonWriter w(out);
  w.begin_object();
  w.key("error");
  w.string(message);
  w.end_object();
  return out;
}

bool is_read(const Request& req) {
  return req.method() == http::verb::get || req.method() == http::verb::head;
}

http::message_generator health(const ServerState& state, const Request& req) {
  std::string body;
  JsonWriter w(body);
  w.begin_object();
  w.key("ok");
  w.boolean(true);
  w.key("rev");
  // rev is read from a snapshot of the bridge taken when the request arrives.
  w.integer(state.bridge->snapshot().rev);
  w.end_object();
  return json_response(req, http::status::ok, std::move(body));
}

http::message_generator serve_media(const ServerState& state, const Request& req, const std::string& id) {
  const auto stored = state.media_path_by_id(id);
  if (!stored) return json_response(req, http::status::not_found, error_json("Not found"));
  const fs::path file = join_path(state.media_folder, *stored);
  // Only files of the media folder are served, whatever the store says.
  if (!is_inside_folder(state.media_folder, file)) return empty_response(req, http::status::not_found);
  return serve_file(req, file);
}

http::message_generator serve_thumbnail(const ServerState& state, const Request& req, const std::string& id) {
  if (!state.media_has_thumbnail(id)) return json_response(req, http::status::not_found, error_json("No thumbnail"));
  const fs::path folder = state.media_folder / "thumbnails";
  const fs::path file = folder / (id + ".png");
  // A decoded id can contain '/', for example from "%2f", which would reach into a subfolder. Such
  // an id gets 404, as does any path that leaves the thumbnails folder.
  if (id.find('/') != std::string::npos || !is_inside_folder(folder, file))
    return empty_response(req, http::status::not_found);
  return serve_file(req, file);
}

// The phone page: a file of the folder, a folder's index, else the page's own
// index.html so that every other path shows the phone page.
http::message_generator serve_phone_page(const ServerState& state, const Request& req) {
  // Without a phone folder, every path not matched by another route gets 404.
  if (!state.phone_folder) return empty_response(req, http::status::not_found);
  if (!is_read(req)) return method_not_allowed(req);
  const fs::path& folder = *state.phone_folder;
  const std::string_view path = target_path(req);
  if (const auto rel = relative_request_path(path)) {
    const fs::path full = folder / *rel;
    std::error_code ec;
    // The root, an empty relative path, skips the containment check: it is the folder itself,
    // which is_inside_folder reports as not inside.
    if (fs::is_directory(full, ec) && (rel->empty() || is_inside_folder(folder, full))) {
      // A directory with a trailing slash serves its index.html. Without the slash the client is
      // redirected to add one, so "/docs" goes to "/docs/".
      if (path.ends_with('/')) return serve_file(req, full / "index.html");
      http::response<http::empty_body> res{http::status::temporary_redirect, req.version()};
      // One leading slash: "//host/x/" would send the browser to another host.
      const auto start = std::min(path.find_first_not_of('/'), path.size());
      res.set(http::field::location, "/" + std::string(path.substr(start)) + "/");
      res.content_length(0);
      return finish_response(req, std::move(res));
    }
    if (fs::is_regular_file(full, ec) && is_inside_folder(folder, full)) return serve_file(req, full);
  }
  // Paths that cannot be decoded, are refused or do not exist all fall back to the page's
  // index.html.
  return serve_file(req, folder / "index.html");
}

// The single segment after `prefix`, percent-decoded; none when the path has
// another form.
std::optional<std::string_view> segment_after(std::string_view path, std::string_view prefix) {
  if (!path.starts_with(prefix)) return std::nullopt;
  const std::string_view rest = path.substr(prefix.size());
  // An empty rest or any further slash gives none, so "/media/" and "/media/a/b" both fail.
  // route_request percent-decodes the returned text.
  if (rest.empty() || rest.find('/') != std::string_view::npos) return std::nullopt;
  return rest;
}

}  // namespace

http::message_generator route_request(const ServerState& state, const Request& req) {
  if (req.method() == http::verb::options) return preflight_response(req);
  const std::string_view path = target_path(req);

  std::optional<std::string_view> media_id, thumbnail_id;
  const bool is_health = path == "/api/health";
  const bool is_ws = path == "/ws";
  if (!is_health && !is_ws) {
    // Thumbnails are tried first. "/media/thumbnails/x" would fail the "/media/" match anyway
    // because of its extra slash, while "/media/thumbnails" on its own is read as a media id.
    thumbnail_id = segment_after(path, "/media/thumbnails/");
    if (!thumbnail_id) media_id = segment_after(path, "/media/");
  }
  // The method check comes after this line, so the phone page applies its own.
  if (!is_health && !is_ws && !media_id && !thumbnail_id) return serve_phone_page(state, req);
  if (!is_read(req)) return method_not_allowed(req);
  if (is_health) return health(state, req);
  if (is_ws) return empty_response(req, http::status::bad_request);  // not an upgrade

  // The id is decoded only after matching, so "%2f" inside an id never creates a new segment. An
  // id that fails to decode, such as "%zz", gets 400.
  const auto id = percent_decode_path(media_id ? *media_id : *thumbnail_id);
  if (!id) return empty_response(req, http::status::bad_request);
  return media_id ? serve_media(state, req, *id) : serve_thumbnail(state, req, *id);
}

}  // namespace cr::server
