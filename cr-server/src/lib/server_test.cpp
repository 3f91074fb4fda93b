#include "cr/server/server.hpp"

#include <gtest/gtest.h>

#include "testing/server_fixture.hpp"

namespace cr::server {
namespace {

using testing::http_get;
using testing::http_request;
using testing::HttpReply;
using http = boost::beast::http::verb;
namespace field = boost::beast::http;

// An empty subclass that only gives these tests their own suite name over the shared fixture.
class HttpRoutes : public testing::ServerTest {};

TEST_F(HttpRoutes, HealthAnswersTheCurrentRevision) {
  bridge->state.rev = 7;
  HttpReply a = http_get(port(), "/api/health");
  // Two identical requests must give the same body, so the health answer has no per-request
  // content.
  HttpReply b = http_get(port(), "/api/health");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, R"({"ok":true,"rev":7})");
  EXPECT_EQ(b.body, a.body);
  EXPECT_EQ(a.header(field::field::content_type), "application/json");
  // Even an empty change advances the revision by one, from 7 to 8.
  bridge->change([](db::LiveState&) {});
  EXPECT_EQ(http_get(port(), "/api/health").body, R"({"ok":true,"rev":8})");
}

TEST_F(HttpRoutes, EveryResponseCarriesTheCrossOriginHeaders) {
  // The Vary value expected on every answer, including 404s.
  const std::string vary = "origin, access-control-request-method, access-control-request-headers";
  // The targets cover a found route, an id the lookup does not know, a media file and an unmatched
  // path, so the headers are added whatever the route's outcome.
  for (const std::string target : {"/api/health", "/media/unknown", "/media/vid-1", "/no/such/page"}) {
    SCOPED_TRACE(target);
    HttpReply r = http_get(port(), target, {{"Origin", "http://phone.local"}});
    EXPECT_EQ(r.header("access-control-allow-origin"), "*");
    EXPECT_EQ(r.header("access-control-expose-headers"), "*");
    EXPECT_EQ(r.header("vary"), vary);
    EXPECT_EQ(r.header("access-control-allow-credentials"), "<none>");
    EXPECT_EQ(r.header("access-control-max-age"), "<none>");
  }
}

TEST_F(HttpRoutes, PreflightIsAnsweredBeforeAnyRoute) {
  // /ws and /anything are included: an OPTIONS request carrying Access-Control-Request-Method is
  // answered the same way on every path, including the live-channel path.
  for (const std::string target : {"/api/health", "/media/vid-1", "/ws", "/anything"}) {
    SCOPED_TRACE(target);
    HttpReply r = http_request(port(), http::options, target,
                               {{"Origin", "http://phone.local"},
                                {"Access-Control-Request-Method", "PUT"},
                                {"Access-Control-Request-Private-Network", "true"}});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(r.header("access-control-allow-origin"), "*");
    EXPECT_EQ(r.header("access-control-allow-methods"), "*");
    EXPECT_EQ(r.header("access-control-allow-headers"), "*");
    EXPECT_EQ(r.header("access-control-expose-headers"), "<none>");
    // The private-network request header is not answered with an allow-private-network header.
    EXPECT_EQ(r.header("access-control-allow-private-network"), "<none>");
  }
}

TEST_F(HttpRoutes, MediaAndThumbnailAnswers) {
  struct Case {
    std::string target;
    int status;
    std::string body;  // "*" for the file's own bytes
    std::string content_type;
  };
  // An unknown id gets a JSON error, while gone, escape and escape-abs get a bare 404 with no body
  // and no content type. vid%2D1 is percent-decoded to vid-1.
  const std::vector<Case> cases = {
      {"/media/vid-1", 200, "*", "video/mp4"},
      {"/media/img-1", 200, "JPEGDATA", "image/jpeg"},
      {"/media/abs", 200, "JPEGDATA", "image/jpeg"},
      {"/media/unknown", 404, R"({"error":"Not found"})", "application/json"},
      {"/media/gone", 404, "", "<none>"},
      {"/media/escape", 404, "", "<none>"},
      {"/media/escape-abs", 404, "", "<none>"},
      {"/media/vid%2D1", 200, "*", "video/mp4"},
      {"/media/thumbnails/img-1", 200, "PNGDATA", "image/png"},
      {"/media/thumbnails/no-thumb", 404, R"({"error":"No thumbnail"})", "application/json"},
      {"/media/thumbnails/unknown", 404, R"({"error":"No thumbnail"})", "application/json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    HttpReply r = http_get(port(), c.target);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body == "*" ? video_bytes() : c.body);
    EXPECT_EQ(r.header(field::field::content_type), c.content_type);
  }
}

TEST_F(HttpRoutes, RangesAndConditionalRequests) {
  const std::string video = video_bytes();
  // 100-199 is inclusive, so 100 bytes; the total in Content-Range shows the video is 200000
  // bytes.
  HttpReply part = http_get(port(), "/media/vid-1", {{"Range", "bytes=100-199"}});
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.body, video.substr(100, 100));
  EXPECT_EQ(part.header(field::field::content_range), "bytes 100-199/200000");
  EXPECT_EQ(part.header(field::field::content_type), "video/mp4");

  // A suffix range of 10 on 200000 bytes becomes first 199990 and length 10 in parse_range.
  HttpReply tail = http_get(port(), "/media/vid-1", {{"Range", "bytes=-10"}});
  EXPECT_EQ(tail.status, 206);
  EXPECT_EQ(tail.body, video.substr(video.size() - 10));

  HttpReply open_end = http_get(port(), "/media/vid-1", {{"Range", "bytes=199990-"}});
  EXPECT_EQ(open_end.body, video.substr(199990));

  // A first byte of 300000 is not below the size 200000, so the range is unsatisfiable and
  // Content-Range carries only the total.
  HttpReply beyond = http_get(port(), "/media/vid-1", {{"Range", "bytes=300000-"}});
  EXPECT_EQ(beyond.status, 416);
  EXPECT_EQ(beyond.header(field::field::content_range), "bytes */200000");

  HttpReply full = http_get(port(), "/media/vid-1");
  const std::string etag = full.header(field::field::etag);
  const std::string modified = full.header(field::field::last_modified);
  ASSERT_NE(etag, "<none>");
  EXPECT_EQ(full.header(field::field::accept_ranges), "bytes");

  EXPECT_EQ(http_get(port(), "/media/vid-1", {{"If-None-Match", etag}}).status, 304);
  // A list matches when any one of its tags equals the ETag.
  EXPECT_EQ(http_get(port(), "/media/vid-1", {{"If-None-Match", "\"other\", " + etag}}).status, 304);
  EXPECT_EQ(http_get(port(), "/media/vid-1", {{"If-None-Match", "\"other\""}}).status, 200);
  // Sending back the file's own Last-Modified gives 304, because the check is mtime <= since.
  EXPECT_EQ(http_get(port(), "/media/vid-1", {{"If-Modified-Since", modified}}).status, 304);
  EXPECT_EQ(http_get(port(), "/media/vid-1", {{"If-Modified-Since", "Mon, 01 Jan 2001 00:00:00 GMT"}}).status,
            200);
  // A stale validator turns the range request into a whole answer.
  EXPECT_EQ(http_get(port(), "/media/vid-1", {{"Range", "bytes=0-9"}, {"If-Range", "\"old\""}}).status, 200);
  // An If-Range equal to the ETag keeps the range, so the answer is a 206.
  EXPECT_EQ(http_get(port(), "/media/vid-1", {{"Range", "bytes=0-9"}, {"If-Range", etag}}).status, 206);
}

TEST_F(HttpRoutes, HeadSendsHeadersAlone) {
  // HEAD reports the full Content-Length while the client's parser skips the body.
  HttpReply r = http_request(port(), http::head, "/media/vid-1");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.header(field::field::content_length), "200000");
  EXPECT_EQ(r.body, "");
  // The connection stays usable: the next request on a new one works too.
  EXPECT_EQ(http_request(port(), http::head, "/api/health").status, 200);
}

TEST_F(HttpRoutes, OtherMethodsOnRoutesAre405) {
  // /sw.js is a phone-page file, so the 405 covers that route as well as the API and media routes.
  for (const std::string target : {"/api/health", "/media/vid-1", "/media/thumbnails/img-1", "/sw.js"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(http_request(port(), http::post, target).status, 405);
    EXPECT_EQ(http_request(port(), http::delete_, target).status, 405);
  }
}

TEST_F(HttpRoutes, PhonePageFilesFallbackAndRedirect) {
  struct Case {
    std::string target;
    int status;
    std::string body;
    std::string location = "<none>";
  };
  // Dot segments, encoded dots and slashes, backslashes, NUL and bad escapes all get the index
  // page, never outside.txt. /assets and //assets are redirected to /assets/, and /media with no
  // id falls through to the phone page.
  const std::vector<Case> cases = {
      {"/", 200, "<html>phone</html>"},
      {"/sw.js", 200, "self.addEventListener('fetch',()=>{});"},
      {"/stage/anything?x=1", 200, "<html>phone</html>"},
      {"/assets/", 200, "<html>assets</html>"},
      {"/assets", 307, "", "/assets/"},
      {"//assets", 307, "", "/assets/"},
      {"/../outside.txt", 200, "<html>phone</html>"},
      {"/%2e%2e%2foutside.txt", 200, "<html>phone</html>"},
      {"/assets/%2e%2e/%2e%2e/outside.txt", 200, "<html>phone</html>"},
      {"/..%5c..%5coutside.txt", 200, "<html>phone</html>"},
      {"/%00", 200, "<html>phone</html>"},
      {"/%zz", 200, "<html>phone</html>"},
      {"/media", 200, "<html>phone</html>"},
      {"/media/", 200, "<html>phone</html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    HttpReply r = http_get(port(), c.target);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.header(field::field::location), c.location);
  }
  // The type comes from the .js extension through content_type_for.
  EXPECT_EQ(http_get(port(), "/sw.js").header(field::field::content_type), "text/javascript; charset=utf-8");
}

class WithoutPhonePage : public testing::ServerTest {
 protected:
  void SetUp() override {
    // Cleared before the base SetUp runs, so the fixture's setup sees the server as having no
    // phone folder.
    with_phone_folder = false;
    ServerTest::SetUp();
  }
};

TEST_F(WithoutPhonePage, UnmatchedPathsAre404WithEmptyBody) {
  // With no phone folder there is no fallback page: every unmatched path is a 404 with an empty
  // body, while the API route still answers.
  for (const std::string target : {"/", "/index.html", "/sw.js", "/x/y"}) {
    SCOPED_TRACE(target);
    HttpReply r = http_get(port(), target);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "");
  }
  EXPECT_EQ(http_get(port(), "/api/health").status, 200);
}

TEST_F(HttpRoutes, ListensOnIpv4AndIpv6Loopback) {
  // Both loopback families reach the one dual-stack listener.
  EXPECT_EQ(testing::http_request(port(), http::get, "/api/health", {}, "127.0.0.1").status, 200);
  EXPECT_EQ(testing::http_request(port(), http::get, "/api/health", {}, "::1").status, 200);
}

TEST_F(HttpRoutes, PortTakenByTheDualStackListenerFallsBackThenFails) {
  // Our own dual-stack listener holds the port on both families: a second
  // server can bind neither, and says so.
  ServerConfig config;
  // The config sets only the bridge and the taken port. The dual-stack bind fails, the IPv4
  // fallback fails too, and start_server returns the fallback's error text, which contains "in
  // use".
  config.bridge = bridge;
  config.port = port();
  auto second = start_server(runtime.context(), std::move(config));
  ASSERT_FALSE(second);
  EXPECT_NE(second.error().find("in use"), std::string::npos) << second.error();
}

}  // namespace
}  // namespace cr::server
