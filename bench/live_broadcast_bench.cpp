// A live change reaching every connected live-channel client on loopback:
// from the change to the last (and the first) client holding the whole
// message, with the time the change held the engine lock, the io threads' CPU
// time per change and one serialisation's time, for a small state and a
// 150-slide deck, with and without a client that stopped reading.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include <pthread.h>
#include <time.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "cr/server/io_runtime.hpp"
#include "cr/server/live_json.hpp"
#include "cr/server/server.hpp"
#include "testing/fake_bridge.hpp"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;

// Twenty song rows plus 150 slides that share one fully set theme; preview_slides copies the
// active deck, so each message carries two 150-slide decks.
cr::db::LiveState large_state() {
  cr::db::LiveState s;
  s.schedule_id = "sched";
  for (int i = 0; i < 20; ++i) {
    cr::db::ScheduleItemView row;
    row.id = "row-" + std::to_string(i);
    row.position = i;
    row.type = "song";
    row.title = "Song number " + std::to_string(i);
    row.slide_count = 8;
    row.presentation_id = "pres-" + std::to_string(i);
    s.schedule.push_back(row);
  }
  cr::db::RenderTheme theme;
  theme.id = "builtin-classic";
  theme.name = "Classic";
  theme.font_family = "Inter";
  theme.font_size_percent = 80;
  theme.font_weight = "700";
  theme.text_color = "#ffffff";
  theme.bg_color = "#000000";
  theme.bg_media_url = "http://127.0.0.1:4319/media/bg-1";
  theme.bg_thumbnail_url = "http://127.0.0.1:4319/media/thumbnails/bg-1";
  theme.bg_media_type = "image";
  theme.bg_fill = "cover";
  theme.h_align = "center";
  theme.v_align = "middle";
  theme.padding_percent = 5;
  theme.ref_position = "bottom";
  theme.ref_font_size_percent = 40;
  theme.transition_type = "fade";
  theme.transition_ms = 300;
  for (int i = 0; i < 150; ++i) {
    cr::db::Slide slide;
    slide.id = "slide-" + std::to_string(i);
    slide.lines = {"And can it be that I should gain", "An interest in the Saviour's blood?",
                   "Died He for me, who caused His pain?", "For me, who Him to death pursued?"};
    slide.label = "Verse " + std::to_string(i % 4 + 1);
    slide.theme = theme;
    s.active_slides.push_back(slide);
  }
  s.preview_slides = s.active_slides;
  return s;
}

// Parses up to 20 characters after the first "rev": key; stoll stops at the first non-digit, so
// ..."rev":42,... gives 42. Gives -1 when the key is absent.
std::int64_t rev_of(const std::string& msg) {
  const auto at = msg.find("\"rev\":");
  return at == std::string::npos ? -1 : std::stoll(msg.substr(at + 6, 20));
}

// One live-channel client with its own io_context, connected and handshaken synchronously in the
// constructor.
struct Reader {
  explicit Reader(std::uint16_t port, bool reads) : ws(io) {
    beast::get_lowest_layer(ws).connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    ws.handshake("127.0.0.1", "/ws?role=stage");
    // Raises the read limit to 64 MiB so a large-state message is read whole.
    ws.read_message_max(64u << 20);
    // Without a thread the connection stays open but is never read: the stalled client.
    if (reads) thread = std::thread([this] { run(); });
  }
  // The socket is shut down before the join, so a read blocked in run() fails and the thread can
  // end.
  ~Reader() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    if (thread.joinable()) thread.join();
    beast::get_lowest_layer(ws).close();
  }
  // Reads whole messages until an error; arrived is stored before last_rev is released, so a
  // waiter that acquires last_rev at or above a rev also sees that message's arrival time.
  void run() {
    beast::flat_buffer buffer;
    beast::error_code ec;
    while (!ec) {
      ws.read(buffer, ec);
      if (ec) break;
      const auto at = Clock::now();
      const auto rev = rev_of(beast::buffers_to_string(buffer.data()));
      // Empties the buffer so the next message does not append to this one.
      buffer.consume(buffer.size());
      arrived.store(at.time_since_epoch().count(), std::memory_order_relaxed);
      last_rev.store(rev, std::memory_order_release);
    }
  }

  net::io_context io;
  websocket::stream<beast::tcp_stream> ws;
  std::thread thread;
  std::atomic<std::int64_t> last_rev{-1};
  std::atomic<Clock::rep> arrived{0};
};

// The given CPU clock's reading in microseconds.
double cpu_us(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// CPU time of the server's io threads, which write to the clients: the whole
// process less the thread making the changes and the readers. Steadier than
// the latencies on a busy machine.
double io_cpu_us(const std::vector<std::unique_ptr<Reader>>& readers) {
  // Whole-process CPU time less the calling thread's; each reading thread's own clock is then
  // taken off.
  double us = cpu_us(CLOCK_PROCESS_CPUTIME_ID) - cpu_us(CLOCK_THREAD_CPUTIME_ID);
  for (const auto& r : readers) {
    clockid_t clock{};
    if (pthread_getcpuclockid(r->thread.native_handle(), &clock) == 0) us -= cpu_us(clock);
  }
  return us;
}

// Takes the sorted copy's element at index floor(p × (n − 1)): with 300 samples, p = 0.99 gives
// index 296.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_LiveChange(benchmark::State& state) {
  // Arguments in order: number of reading clients, large state when nonzero, extra stalled client
  // when nonzero.
  const auto clients = static_cast<int>(state.range(0));
  const bool large = state.range(1) != 0;
  const bool stalled_client = state.range(2) != 0;

  // The server runs on four io threads.
  cr::server::IoRuntime runtime(4);
  auto bridge = std::make_shared<cr::testing::FakeBridge>();
  if (large) bridge->state = large_state();
  auto hub_cell = std::make_shared<cr::db::HubCell>();
  // Changes reach the hub through hub_cell, which is filled once the server has started.
  bridge->on_change = cr::db::make_notify_hub(hub_cell);
  cr::server::ServerConfig config;
  config.bridge = bridge;
  // Port 0 lets the system choose a free port; the readers use handle->port.
  config.port = 0;
  auto handle = cr::server::start_server(runtime.context(), std::move(config));
  if (!handle) {
    state.SkipWithError(handle.error().c_str());
    return;
  }
  hub_cell->fill(handle->hub);

  std::vector<std::unique_ptr<Reader>> readers;
  for (int i = 0; i < clients; ++i) readers.push_back(std::make_unique<Reader>(handle->port, true));
  std::unique_ptr<Reader> stalled;
  if (stalled_client) stalled = std::make_unique<Reader>(handle->port, false);
  // The stalled client counts here even though it never reads.
  const std::size_t expected = static_cast<std::size_t>(clients) + (stalled ? 1 : 0);
  while (handle->hub->client_count() < expected) std::this_thread::yield();
  // Every reader holds its first state before timing starts.
  for (auto& r : readers)
    while (r->last_rev.load(std::memory_order_acquire) < 0) std::this_thread::yield();

  std::vector<double> latency_us, lock_us, first_us;
  std::size_t bytes = 0;
  // Baseline taken after the first states arrived, so setup traffic is not charged to the changes.
  const double io_cpu_before = io_cpu_us(readers);
  for (auto _ : state) {
    const auto start = Clock::now();
    // Each change moves the slide index on by one, wrapping at 150; the time until the call
    // returns becomes lock_us.
    bridge->change([](cr::db::LiveState& s) { s.current_slide_index = (s.current_slide_index + 1) % 150; });
    const auto released = Clock::now();
    // The rev after this change is what every reading client must reach.
    const std::int64_t rev = bridge->snapshot().rev;
    Clock::rep last = 0;
    Clock::rep first = std::numeric_limits<Clock::rep>::max();
    // Waits for each reading client in turn; last and first become the latest and earliest arrival
    // stamps, and the stalled client is not waited for.
    for (auto& r : readers) {
      while (r->last_rev.load(std::memory_order_acquire) < rev) std::this_thread::yield();
      const auto at = r->arrived.load(std::memory_order_relaxed);
      last = std::max(last, at);
      first = std::min(first, at);
    }
    // Clock::duration(last) rebuilds a duration from the stored tick count; the time to the last
    // client is also the iteration's manual time.
    const double us = std::chrono::duration<double, std::micro>(Clock::duration(last) - start.time_since_epoch()).count();
    latency_us.push_back(us);
    first_us.push_back(std::chrono::duration<double, std::micro>(Clock::duration(first) - start.time_since_epoch()).count());
    lock_us.push_back(std::chrono::duration<double, std::micro>(released - start).count());
    state.SetIterationTime(us / 1e6);
  }
  // CPU spent by the io threads over the whole loop, averaged per change.
  state.counters["io_cpu_us"] =
      (io_cpu_us(readers) - io_cpu_before) / static_cast<double>(latency_us.size());
  const auto snapshot = bridge->snapshot();
  const auto serialise_start = Clock::now();
  // One serialisation of the final snapshot, timed once outside the loop; its size is msg_bytes.
  bytes = cr::server::state_message_json(snapshot).size();
  state.counters["serialise_us"] =
      std::chrono::duration<double, std::micro>(Clock::now() - serialise_start).count();
  state.counters["first_p50_us"] = percentile(first_us, 0.50);
  state.counters["p50_us"] = percentile(latency_us, 0.50);
  state.counters["p99_us"] = percentile(latency_us, 0.99);
  state.counters["lock_p50_us"] = percentile(lock_us, 0.50);
  state.counters["lock_p99_us"] = percentile(lock_us, 0.99);
  state.counters["msg_bytes"] = static_cast<double>(bytes);
  // How many clients the hub still counts after the loop, stalled one included.
  state.counters["clients_left"] = static_cast<double>(handle->hub->client_count());

  // Under the bridge's mutex, on_change is cleared so no later change reaches the hub once the
  // server and readers go at the end of this scope.
  std::lock_guard lock(bridge->mutex);
  bridge->on_change = nullptr;
}

}  // namespace

// Arguments: clients, large state (150-slide decks), one client that stopped reading.
BENCHMARK(BM_LiveChange)
    ->ArgsProduct({{1, 10, 50, 200}, {0, 1}, {0}})
    ->Args({50, 0, 1})
    ->Args({50, 1, 1})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
