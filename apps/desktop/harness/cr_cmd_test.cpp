// The harness as a process: command lines in, one answer line each out.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "cr/common/json.hpp"
#include "testing/build_paths.hpp"
#include "testing/temp_dir.hpp"

namespace cr {
namespace {

// Reads a file line by line; a file that cannot be opened gives an empty list.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Standard output's lines; standard error goes to err.txt.
std::vector<std::string> run_cr_cmd(const testing::TempDir& dir, const std::string& input, int* status,
                                    const std::string& extra = "") {
  std::ofstream(dir / "in.txt") << input;
  std::string cmd = (testing::build_dir() / "cr-cmd").string() + " --data " + (dir / "data").string() + extra + " < " +
                    (dir / "in.txt").string() + " > " + (dir / "out.txt").string() + " 2> " +
                    (dir / "err.txt").string();
  *status = std::system(cmd.c_str());
  return read_lines(dir / "out.txt");
}

// A TCP socket listening on every IPv4 interface at a port the system chose.
struct Listener {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  std::uint16_t port = 0;
  Listener() {
    // A zeroed address means any IPv4 interface and port 0, so bind lets the system choose the
    // port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    socklen_t len = sizeof a;
    // port stays 0 if bind, listen or getsockname fails, and the tests assert that it is nonzero.
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 && listen(fd, 1) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
  }
  ~Listener() { close(fd); }
};

std::optional<Json> ready_event(const testing::TempDir& dir) {
  for (const std::string& line : read_lines(dir / "err.txt")) {
    auto j = parse_json_strict(line);
    // Returns the first standard-error line whose event is "ready"; lines that are not JSON are
    // skipped.
    if (j && j->value("event", "") == "ready") return *j;
  }
  return std::nullopt;
}

TEST(CrCmd, AnswersEachLineThroughTheDispatcher) {
  testing::TempDir dir;
  int status = -1;
  // Five lines: a success, a logged message, an unknown command carrying an id, a missing argument
  // and text that is not JSON.
  auto lines = run_cr_cmd(dir,
                          "{\"cmd\":\"app:info\"}\n"
                          "{\"cmd\":\"debug:log\",\"args\":{\"message\":\"from harness\"}}\n"
                          "{\"cmd\":\"nope:nothing\",\"id\":4}\n"
                          "{\"cmd\":\"debug:log\",\"args\":{}}\n"
                          "not json\n",
                          &status);
  EXPECT_EQ(status, 0);
  // One answer for each input line, the invalid ones included.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], R"({"ok":true,"value":{"platform":"linux","version":"0.1.6"}})");
  EXPECT_EQ(lines[1], R"({"ok":true,"value":null})");
  // The echoed id comes first, ahead of ok.
  EXPECT_EQ(lines[2], R"({"id":4,"ok":false,"error":"command `nope:nothing` not found"})");
  EXPECT_EQ(lines[3].rfind(R"({"ok":false,"error":"argument `message` of command `debug:log`)", 0), 0u);
  EXPECT_EQ(lines[4].rfind(R"({"ok":false,"error":)", 0), 0u);

  // The debug:log message reaches the log file in the data folder.
  std::ifstream log(dir / "data" / "cantoradiant.log");
  std::stringstream s;
  s << log.rdbuf();
  EXPECT_NE(s.str().find("] from harness\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "cantoradiant.db"));
}

TEST(CrCmd, ReportsThePortTheServerBound) {
  std::uint16_t free_port = 0;
  {
    // The probe closes when the block ends, freeing its port for the harness to bind.
    Listener probe;
    free_port = probe.port;
  }
  ASSERT_NE(free_port, 0);
  // The first run lets the system choose the port; the second asks for the port just freed.
  for (const std::string& extra : {std::string(), " --port " + std::to_string(free_port)}) {
    testing::TempDir dir;
    int status = -1;
    auto lines = run_cr_cmd(dir, "{\"cmd\":\"remote:info\"}\n", &status, extra);
    EXPECT_EQ(status, 0) << extra;
    auto ready = ready_event(dir);
    ASSERT_TRUE(ready) << extra;
    const Json port = (*ready)["payload"]["port"];
    ASSERT_TRUE(port.is_number_integer());
    EXPECT_NE(port, 0);
    // Only the run that asked for a port can predict which one is bound.
    if (!extra.empty()) {
      EXPECT_EQ(port, free_port);
    }
    ASSERT_EQ(lines.size(), 1u);
    auto info = parse_json_strict(lines[0]);
    ASSERT_TRUE(info) << lines[0];
    // remote:info reports the same port as the ready event.
    EXPECT_EQ((*info)["value"]["port"], port);
  }
}

TEST(CrCmd, ABootFailureEndsWithItsLine) {
  // Held open for the whole test, so the harness cannot bind this port and its start fails.
  Listener taken;
  ASSERT_NE(taken.port, 0);
  testing::TempDir dir;
  int status = -1;
  auto lines = run_cr_cmd(dir, "{\"cmd\":\"app:info\"}\n", &status, " --port " + std::to_string(taken.port));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // No answer is written after a failed start.
  EXPECT_TRUE(lines.empty());
  auto err = read_lines(dir / "err.txt");
  ASSERT_EQ(err.size(), 1u);
  EXPECT_EQ(err[0].rfind("cantoradiant boot failed: ", 0), 0u) << err[0];
  auto log = read_lines(dir / "data" / "cantoradiant.log");
  ASSERT_FALSE(log.empty());
  // The same failure line also ends the log.
  EXPECT_NE(log.back().find(err[0]), std::string::npos);
}

TEST(CrCmd, RefusesWithoutADataFolder) {
  // Run without arguments, so no data folder is given; the usage line is discarded.
  int status = std::system(((testing::build_dir() / "cr-cmd").string() + " 2>/dev/null").c_str());
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace cr
