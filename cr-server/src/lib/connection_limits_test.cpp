// The server under scarce resources: a process out of descriptors, and a
// client that stops reading in the middle of a file.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "testing/server_fixture.hpp"

namespace cr::server {
namespace {

using namespace std::chrono_literals;

// A blocking loopback connection with a generous receive deadline; -1 on failure.
int connect_loopback(std::uint16_t port, int receive_buffer = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (receive_buffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  timeval deadline{20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &deadline, sizeof deadline);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool send_text(int fd, std::string_view text) {
  return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// Everything until the peer closes, fails or the receive deadline passes.
std::string receive_all(int fd) {
  std::string out;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return out;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

std::chrono::microseconds cpu_time() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return std::chrono::seconds(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         std::chrono::microseconds(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::fflush(stderr);
  ::_exit(1);
}

// Runs in the death test's child: uses up the descriptors with one connection
// waiting in the backlog, then frees one and expects that connection served.
[[noreturn]] void serve_after_running_out_of_descriptors(std::uint16_t port) {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = 128;
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) fail("cannot lower the descriptor limit");
  std::vector<int> spare;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) spare.push_back(fd);
  if (errno != EMFILE || spare.size() < 2) fail("the descriptors did not run out");
  ::close(spare.back());
  spare.pop_back();
  const int client = connect_loopback(port);
  if (client < 0) fail("cannot connect");

  // The server cannot accept the connection now; it must wait, not spin.
  const auto cpu_before = cpu_time();
  std::this_thread::sleep_for(500ms);
  const auto cpu_used = std::chrono::duration_cast<std::chrono::milliseconds>(cpu_time() - cpu_before);
  if (cpu_used > 250ms) fail("the accept loop spun: " + std::to_string(cpu_used.count()) + " ms of CPU in 500 ms");

  ::close(spare.back());
  if (!send_text(client, "GET /api/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
    fail("cannot send");
  const std::string reply = receive_all(client);
  if (reply.rfind("HTTP/1.1 200", 0) != 0) fail("no answer after a descriptor was freed: " + reply);
  std::fprintf(stderr, "served after waiting\n");
  std::fflush(stderr);
  ::_exit(0);
}

// Long enough that a reading client descheduled on a busy machine is not cut off,
// and that the file of a client that stopped reading is seen open before it closes.
class ScarceResources : public testing::ServerTest {
 protected:
  void configure(ServerConfig& config) override { config.write_timeout = 1s; }
};

TEST_F(ScarceResources, OutOfDescriptorsTheAcceptLoopWaitsAndThenServes) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' checks need descriptors; the normal build runs this test";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(serve_after_running_out_of_descriptors(port()), ::testing::ExitedWithCode(0), "served after waiting");
}

// Whether this process has the file open.
bool file_open(const std::filesystem::path& file) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code link_ec;
    if (std::filesystem::read_symlink(entry.path(), link_ec) == file) return true;
  }
  return false;
}

// Polls until `want` holds or the deadline passes.
template <class Pred>
bool eventually(Pred want) {
  const auto until = std::chrono::steady_clock::now() + testing::kDeadline;
  while (!want()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST_F(ScarceResources, AClientThatStopsReadingIsCutOffAndTheFileClosed) {
  const std::filesystem::path video = dir / "media" / "long.mp4";
  const std::size_t size = 32u << 20;  // far more than both socket buffers hold
  testing::write_file(video, std::string(size, 'v'));
  stored_paths["long"] = "long.mp4";

  const int client = connect_loopback(port(), 4096);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(send_text(client, "GET /media/long HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  EXPECT_TRUE(eventually([&] { return file_open(video); })) << "the file was never opened";
  EXPECT_TRUE(eventually([&] { return !file_open(video); })) << "the file stays open for a client that reads nothing";
  EXPECT_LT(receive_all(client).size(), size);
  ::close(client);

  // Clients that read are served as before.
  EXPECT_EQ(testing::http_get(port(), "/media/long").body.size(), size);
}

}  // namespace
}  // namespace cr::server
