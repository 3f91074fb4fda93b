/*
 * Tests search_lyrics end to end against a fake service that runs as a Python child process over
 * TLS. Once per suite, a self-signed certificate for the service's host name is written into a
 * temporary folder, the fake is started with that folder, and setup waits until the fake writes
 * its port there. Each test writes answer.json to choose the fake's status, body or hang, then
 * searches through a transport that routes the host to that loopback port and trusts the fake's
 * certificate. The fake logs requests to requests.txt, which last_request reads back to check the
 * request line and headers.
 */
#include "lyrics/lyrics_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "testing/build_paths.hpp"
#include "testing/child_process.hpp"
#include "testing/run_command.hpp"
#include "testing/temp_dir.hpp"

namespace cr::desktop {
namespace {

using namespace std::chrono_literals;

// Reads the whole file into one string; used for the port file and the request log.
std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A loopback port with nothing listening on it.
int closed_port() {
  // Binding to port 0 lets the kernel pick a free loopback port, getsockname reads which one, and
  // closing the socket leaves nothing listening there, so a connection to it is refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// Sends connections for the service's host on port 443 to a loopback port, so the client still
// uses the real host name, and checks the certificate against it, while reaching the fake.
std::string route_to(int port) { return "lrclib.net:443:127.0.0.1:" + std::to_string(port); }

// The fake service with a certificate made for the service's host name.
class LyricsClientTest : public ::testing::Test {
 protected:
  // The certificate names the service's host both as CN and as subjectAltName, so a host name
  // check against the fake passes once its file is trusted.
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir;
    auto cert = testing::run_command(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=lrclib.net -addext subjectAltName=DNS:lrclib.net -keyout '" +
        (*dir_ / "key.pem").string() + "' -out '" + (*dir_ / "cert.pem").string() + "' 2>&1");
    // An ASSERT inside this static setup only returns from it; the failure is still reported for
    // the suite.
    ASSERT_EQ(cert.status, 0) << cert.output;
    server_ = new testing::ChildProcess({"python3", (testing::source_dir() / "apps/desktop/lyrics/fake_lyrics_service.py").string(), (*dir_ / "cert.pem").string(),
                                         (*dir_ / "key.pem").string(), dir_->path().string()});
    // Waits for the fake to listen; no time limit of its own, ctest's applies.
    while (!std::filesystem::exists(*dir_ / "port")) {
      // If the fake exits before writing its port, setup fails here instead of polling forever.
      ASSERT_TRUE(server_->running()) << "the fake lyrics service did not start";
      std::this_thread::sleep_for(20ms);
    }
    // The port file holds the listening port as decimal text.
    port_ = std::stoi(read_file(*dir_ / "port"));
  }
  static void TearDownTestSuite() {
    delete server_;
    delete dir_;
  }

  // Tests take a copy of this transport and change single fields, such as the cap, the timeout or
  // the trusted file.
  static LyricsTransport fake() {
    LyricsTransport t;
    t.connect_to = route_to(port_);
    t.ca_file = (*dir_ / "cert.pem").string();
    return t;
  }
  // The fake replies with what this file holds; hang=true makes it never answer, which the timeout
  // test relies on.
  static void answer(int status, const std::string& body, bool hang = false) {
    Json a = {{"status", status}, {"body", body}, {"hang", hang}};
    std::ofstream(*dir_ / "answer.json") << dump_json(a);
  }
  // The log keeps every request in order, so the last "GET " starts the newest one; the result is
  // empty when nothing was logged.
  static std::string last_request() {
    std::string all = read_file(*dir_ / "requests.txt");
    auto start = all.rfind("GET ");
    return start == std::string::npos ? "" : all.substr(start);
  }

  static testing::TempDir* dir_;
  static testing::ChildProcess* server_;
  static int port_;
};

testing::TempDir* LyricsClientTest::dir_ = nullptr;
testing::ChildProcess* LyricsClientTest::server_ = nullptr;
int LyricsClientTest::port_ = 0;

// Checks trimming of Unicode white space, ideographic space included, and form encoding: spaces
// become '+', '&' becomes %26 and non-ASCII text is percent-encoded byte by byte as UTF-8.
TEST_F(LyricsClientTest, SendsTheTrimmedQueryWithTheUserAgent) {
  answer(200, "[]");
  struct Case {
    std::string query, request_line;
  };
  const std::vector<Case> cases = {
      {"  amazing grace \n", "GET /api/search?q=amazing+grace HTTP/1.1"},
      {"\u3000Señor & sons", "GET /api/search?q=Se%C3%B1or+%26+sons HTTP/1.1"},
  };
  for (const auto& c : cases) {
    auto hits = search_lyrics(c.query, fake());
    ASSERT_TRUE(hits) << hits.error();
    EXPECT_TRUE(hits->empty());
    const std::string request = last_request();
    EXPECT_EQ(request.substr(0, request.find('\n')), c.request_line);
    EXPECT_NE(request.find("\nHost: lrclib.net\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\nUser-Agent: Cantoradiant (https://ovra.dev/cantoradiant)\n"),
              std::string::npos) << request;
  }
}

// Blank queries are routed to a closed port, where any connection would fail with an error, so
// success with no hits shows that no request was made.
TEST_F(LyricsClientTest, BlankQueryMakesNoConnection) {
  LyricsTransport nowhere;
  nowhere.connect_to = route_to(closed_port());
  for (std::string q : {"", "   ", "\n\t\r", "\u3000\u00a0"}) {
    auto hits = search_lyrics(q, nowhere);
    ASSERT_TRUE(hits) << hits.error();
    EXPECT_TRUE(hits->empty());
  }
}

// Non-2xx statuses, a redirect included, give "returned <status>" whatever the body; a 200 body
// that is not exactly one complete JSON array (empty, HTML, an object, an unclosed array, two
// arrays) gives the unexpected-response text.
TEST_F(LyricsClientTest, AnswersThatAreNotAList) {
  struct Case {
    int status;
    std::string body;
    std::string error;
  };
  const std::string unexpected = "Unexpected response from lrclib.net";
  const std::vector<Case> cases = {
      {404, "[]", "lrclib.net returned 404"},
      {500, "", "lrclib.net returned 500"},
      {301, "", "lrclib.net returned 301"},
      {200, "", unexpected},
      {200, "<!doctype html><html><body>Hi</body></html>", unexpected},
      {200, R"({"plainLyrics":"x"})", unexpected},
      {200, "[{\"plainLyrics\":\"x\"}", unexpected},
      {200, "[1] [2]", unexpected},
  };
  for (const auto& c : cases) {
    answer(c.status, c.body);
    auto hits = search_lyrics("hymn", fake());
    ASSERT_FALSE(hits) << c.status << " " << c.body;
    EXPECT_EQ(hits.error(), c.error) << c.status << " " << c.body;
  }
}

// The body is 4002 bytes: under a cap of 1000 it is refused as unexpected, and with the cap equal
// to its size it is accepted, so a body of exactly the cap passes.
TEST_F(LyricsClientTest, BodyPastTheCapIsUnexpected) {
  std::string big = "[" + std::string(4000, ' ') + "]";
  answer(200, big);
  auto t = fake();
  t.max_body_bytes = 1000;
  auto capped = search_lyrics("hymn", t);
  ASSERT_FALSE(capped);
  EXPECT_EQ(capped.error(), "Unexpected response from lrclib.net");
  t.max_body_bytes = big.size();
  EXPECT_TRUE(search_lyrics("hymn", t));
}

// A refused connection and a certificate that the system store cannot verify both end in the same
// message.
TEST_F(LyricsClientTest, UnreachableService) {
  LyricsTransport refused;
  refused.connect_to = route_to(closed_port());
  auto no_listener = search_lyrics("hymn", refused);
  ASSERT_FALSE(no_listener);
  EXPECT_EQ(no_listener.error(), "Could not reach lrclib.net");

  answer(200, "[]");
  LyricsTransport untrusted = fake();
  untrusted.ca_file.clear();  // the system store does not know the fake's certificate
  auto bad_certificate = search_lyrics("hymn", untrusted);
  ASSERT_FALSE(bad_certificate);
  EXPECT_EQ(bad_certificate.error(), "Could not reach lrclib.net");
}

// The connection succeeds but no answer comes, so only the 300 ms total timeout ends the request.
TEST_F(LyricsClientTest, ServiceThatNeverAnswersTimesOut) {
  answer(200, "[]", /*hang=*/true);
  auto t = fake();
  t.total_timeout = 300ms;
  auto hits = search_lyrics("hymn", t);
  ASSERT_FALSE(hits);
  EXPECT_EQ(hits.error(), "lrclib.net timed out");
}

// Hits keep the service's order; the record with blank lyrics and the bare string are dropped,
// empty or missing names take defaults, and the fractional duration becomes null.
TEST_F(LyricsClientTest, RecordsBecomeHitsInOrder) {
  answer(200, R"([
    {"id":1,"trackName":"A","artistName":"X","albumName":"L","duration":200,"plainLyrics":"one","syncedLyrics":"[00:01] one"},
    {"id":2,"trackName":"B","plainLyrics":"   "},
    "not a record",
    {"trackName":"","plainLyrics":"\n two \n","duration":180.5},
    {"plainLyrics":"three","syncedLyrics":null},
    {"id":5,"trackName":"E","artistName":"Y","plainLyrics":"five","unknown":{"deep":[1,2]}}
  ])");
  auto hits = search_lyrics("hymn", fake());
  ASSERT_TRUE(hits) << hits.error();
  Json got = Json::array();
  for (const auto& h : *hits) got.push_back(lyrics_hit_to_json(h));
  EXPECT_EQ(dump_json(got),
            R"([{"id":1,"trackName":"A","artistName":"X","albumName":"L","durationS":200,"plainLyrics":"one","hasSynced":true},)"
            R"({"id":0,"trackName":"Untitled","artistName":"Unknown artist","albumName":null,"durationS":null,"plainLyrics":"two","hasSynced":false},)"
            R"({"id":0,"trackName":"Untitled","artistName":"Unknown artist","albumName":null,"durationS":null,"plainLyrics":"three","hasSynced":false},)"
            R"({"id":5,"trackName":"E","artistName":"Y","albumName":null,"durationS":null,"plainLyrics":"five","hasSynced":false}])");
}

}  // namespace
}  // namespace cr::desktop
