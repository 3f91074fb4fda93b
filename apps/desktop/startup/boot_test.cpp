/*
 * Drives boot against a fake platform that records each step it is asked for and can fail any
 * window step, over real stores in temporary folders with the build's resources; the tests check
 * the step order, the stage-window rule, where failures stop, the logo URL, missing seeds and the
 * start-up settings' defaults.
 */
#include "startup/boot.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

#include "cr/db/controller/live_ops.hpp"
#include "cr/db/repos/bibles.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/store.hpp"
#include "cr/server/io_runtime.hpp"
#include "startup/startup_settings.hpp"
#include "testing/clients.hpp"
#include "testing/build_paths.hpp"
#include "testing/temp_dir.hpp"

namespace cr::desktop {
namespace {
namespace fs = std::filesystem;

// CR_RESOURCES, when set, overrides the build folder's resources, the same folder boot reads
// migrations and seeds from.
fs::path resources() {
  const char* r = std::getenv("CR_RESOURCES");
  return r ? fs::path(r) : testing::build_dir() / "resources";
}

// Records what the start-up sequence asks, in order; the window steps can be
// made to fail.
class FakePlatform : public BootPlatform {
  // First, so that it outlives the server handle and the engine below.
  server::IoRuntime runtime_{2};

 public:
  explicit FakePlatform(fs::path data) : data_(std::move(data)) {}
  // The engine and the hub hold each other (notifier -> hub -> bridge -> engine);
  // the program keeps both for its life, a test lets them go.
  ~FakePlatform() override {
    if (engine) engine->lock().controller().on_change = nullptr;
  }

  // Each step's name in the order boot asked for it.
  std::vector<std::string> calls;
  db::SharedEngine engine;
  std::shared_ptr<server::ServerHandle> server;
  // Setting one makes that step fail with that text.
  std::optional<std::string> data_error, main_error, output_error, stage_error;
  // The arguments boot passed to the window steps.
  std::optional<std::int64_t> output_arg, stage_arg;
  std::optional<db::DisplayRecord> stage_info_arg;
  bool server_running_at_main_window = false;

  Expected<fs::path, std::string> data_dir() override {
    if (data_error) return unexpected(*data_error);
    return data_;
  }
  fs::path resource_dir() override { return resources(); }
  // The fake's own runtime serves the server, so the real listener and live channel run in the
  // test.
  boost::asio::io_context& io() override { return runtime_.context(); }
  void register_engine(db::SharedEngine e) override {
    calls.push_back("engine");
    engine = std::move(e);
  }
  void keep_display_awake() override { calls.push_back("keep-awake"); }
  BootResult build_main_window() override {
    calls.push_back("main");
    return result(main_error);
  }
  BootResult open_output_window(std::optional<std::int64_t> stored) override {
    calls.push_back("output");
    output_arg = stored;
    return result(output_error);
  }
  BootResult open_stage_window(std::optional<std::int64_t> stored,
                               const std::optional<db::DisplayRecord>& info) override {
    calls.push_back("stage");
    stage_arg = stored;
    stage_info_arg = info;
    return result(stage_error);
  }
  void start_monitor_watcher(db::SharedEngine) override { calls.push_back("watcher"); }
  void register_server(std::shared_ptr<server::ServerHandle> s) override {
    calls.push_back("server");
    server = std::move(s);
  }

 private:
  // None succeeds; a text becomes that step's failure.
  static BootResult result(const std::optional<std::string>& error) {
    if (error) return unexpected(*error);
    return {};
  }
  fs::path data_;
};

// A data folder whose store already holds these settings (JSON texts), so that
// the server binds a free port.
fs::path prepared_data(const testing::TempDir& tmp,
                       std::vector<std::pair<std::string, std::string>> settings = {}) {
  const fs::path data = tmp / "data";
  fs::create_directories(data);
  // Opens the file boot will later open, with the same migrations folder, so the stored settings
  // are there when boot reads them.
  auto conn = db::open_store(data / "cantoradiant.db", resources() / "drizzle");
  EXPECT_TRUE(conn);
  settings.emplace_back("remotePort", "0");
  for (const auto& [k, v] : settings) EXPECT_TRUE(db::set_setting_raw(conn->get(), k, v));
  return data;
}

TEST(Boot, FullStartInOrder) {
  testing::TempDir tmp;
  // A negative value near the 64-bit range shows the stored display id reaching open_output_window
  // unchanged.
  const fs::path data = prepared_data(tmp, {{"displays.main", "-3993457099816534198"}});
  FakePlatform platform(data);
  ASSERT_TRUE(boot(platform));

  // No "stage" step: the stage window is off by default.
  EXPECT_EQ(platform.calls,
            (std::vector<std::string>{"engine", "keep-awake", "main", "output", "watcher", "server"}));
  EXPECT_EQ(platform.output_arg, -3993457099816534198LL);
  EXPECT_TRUE(fs::is_directory(data / "media"));
  ASSERT_TRUE(platform.server);
  // Port 0 was stored, so a nonzero port is the one the listener actually bound.
  ASSERT_NE(platform.server->port, 0);

  {
    auto guard = platform.engine->lock();
    auto translations = db::list_bible_translations(guard.controller().db());
    ASSERT_TRUE(translations);
    // The three translations come from the bible seed among the resources.
    EXPECT_EQ(translations->size(), 3u);
    // A first start makes a schedule current.
    EXPECT_TRUE(guard.controller().state.schedule_id);
  }

  const auto health = testing::http_get(platform.server->port, "/api/health");
  EXPECT_EQ(health.status, 200);
  // The hub is connected: a change made now reaches a live-channel client.
  testing::WsClient ws(platform.server->port);
  // Takes the first message before the change, so the later read shows what the change sent.
  ws.read();
  {
    auto guard = platform.engine->lock();
    db::set_logo_url(guard.controller(), std::string("http://x/logo"));
  }
  // Reads messages until one holds the new URL, skipping any others.
  const auto next = ws.read_until([](const std::string& m) { return m.find("http://x/logo") != std::string::npos; });
  EXPECT_NE(next.find("http://x/logo"), std::string::npos);
}

TEST(Boot, StageWindowOnlyWhenEnabledAndAutoOpen) {
  struct Case {
    const char* enabled;
    const char* auto_open;
    bool opens;
  };
  // Traced cases: with no stageEnabled the window stays shut; "true" alone opens it since
  // auto-open defaults to on; "\"yes\"" is a JSON string, not a boolean, so it counts as not
  // enabled.
  const std::vector<Case> cases = {
      {nullptr, nullptr, false}, {"true", nullptr, true},  {"true", "true", true},
      {"true", "false", false},  {"false", "true", false}, {"\"yes\"", "true", false},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh folder and store, so no setting carries over to the next.
    testing::TempDir tmp;
    std::vector<std::pair<std::string, std::string>> settings = {
        {"displays.stage", "7"},
        {"displays.stage.info", R"({"name":"DP-1","bounds":{"x":-10,"y":0,"width":800,"height":600}})"}};
    if (c.enabled) settings.emplace_back("stageEnabled", c.enabled);
    if (c.auto_open) settings.emplace_back("stageAutoOpen", c.auto_open);
    FakePlatform platform(prepared_data(tmp, settings));
    ASSERT_TRUE(boot(platform));
    const bool opened = std::find(platform.calls.begin(), platform.calls.end(), "stage") != platform.calls.end();
    EXPECT_EQ(opened, c.opens) << (c.enabled ? c.enabled : "-") << " " << (c.auto_open ? c.auto_open : "-");
    if (opened) {
      EXPECT_EQ(platform.calls, (std::vector<std::string>{"engine", "keep-awake", "main", "output", "stage",
                                                          "watcher", "server"}));
      EXPECT_EQ(platform.stage_arg, 7);
      // The info setting's JSON becomes the name and the x, y, width and height bounds.
      EXPECT_EQ(platform.stage_info_arg, (db::DisplayRecord{"DP-1", {-10, 0, 800, 600}}));
    }
  }
}

TEST(Boot, FailuresStopTheSequence) {
  struct Case {
    const char* label;
    std::function<void(FakePlatform&, const fs::path& data)> arrange;
    std::string want_error;
    std::vector<std::string> want_calls;
  };
  // Failures before the engine exists leave no calls at all; later ones stop right after the
  // failing step, and no case reaches register_server, the last step.
  const std::vector<Case> cases = {
      {"data folder unresolvable", [](FakePlatform& p, const fs::path&) { p.data_error = "no home"; },
       "no home", {}},
      {"a file where the media folder goes",
       [](FakePlatform&, const fs::path& data) { std::ofstream(data / "media") << "x"; },
       "Not a directory", {}},
      {"main window", [](FakePlatform& p, const fs::path&) { p.main_error = "no display"; }, "no display",
       {"engine", "keep-awake", "main"}},
      {"no monitors",
       [](FakePlatform& p, const fs::path&) { p.output_error = "no monitors available for the output window"; },
       "no monitors available for the output window", {"engine", "keep-awake", "main", "output"}},
      {"stage window",
       [](FakePlatform& p, const fs::path& data) {
         p.stage_error = "no monitors available for the stage window";
         auto conn = db::open_store(data / "cantoradiant.db", resources() / "drizzle");
         // Auto-open defaults to on, so enabling the stage is enough to reach the stage step.
         ASSERT_TRUE(db::set_setting_bool(conn->get(), "stageEnabled", true));
       },
       "no monitors available for the stage window", {"engine", "keep-awake", "main", "output", "stage"}},
  };
  for (const auto& c : cases) {
    testing::TempDir tmp;
    // Every case starts from a prepared folder; arrange then breaks one thing.
    const fs::path data = prepared_data(tmp);
    FakePlatform platform(data);
    c.arrange(platform, data);
    auto r = boot(platform);
    ASSERT_FALSE(r) << c.label;
    EXPECT_EQ(r.error(), c.want_error) << c.label;
    EXPECT_EQ(platform.calls, c.want_calls) << c.label;
    EXPECT_FALSE(platform.server) << c.label;
  }
}

TEST(Boot, StoredLogoGivesTheLogoUrl) {
  testing::TempDir tmp;
  // The id is a JSON string naming media that does not exist; the URL is built anyway.
  FakePlatform platform(prepared_data(tmp, {{"logoMediaId", "\"gone-asset\""}}));
  ASSERT_TRUE(boot(platform));
  auto guard = platform.engine->lock();
  // The stored port, 0 here, whatever port the listener took.
  EXPECT_EQ(guard.controller().state.logo_url, "http://127.0.0.1:0/media/gone-asset");
}

TEST(Boot, MissingSeedsAreSkipped) {
  // Without "bible-seed" and "media-seed" the start goes on with an empty library.
  testing::TempDir tmp;
  const fs::path res = tmp / "resources";
  fs::create_directories(res);
  // Only the migrations are linked in, so keep_if_exists finds no seed folders.
  fs::create_directory_symlink(resources() / "drizzle", res / "drizzle");
  class NoSeeds : public FakePlatform {
   public:
    NoSeeds(fs::path data, fs::path res) : FakePlatform(std::move(data)), res_(std::move(res)) {}
    // Points boot at the trimmed resources while keeping every other fake step.
    fs::path resource_dir() override { return res_; }
    fs::path res_;
  };
  NoSeeds platform(prepared_data(tmp), res);
  ASSERT_TRUE(boot(platform));
  auto guard = platform.engine->lock();
  auto translations = db::list_bible_translations(guard.controller().db());
  ASSERT_TRUE(translations);
  EXPECT_TRUE(translations->empty());
}

TEST(StartupSettings, DefaultsAndUnreadableValues) {
  testing::TempDir tmp;
  auto conn = db::open_store(tmp / "cantoradiant.db", resources() / "drizzle");
  ASSERT_TRUE(conn);
  StartupSettings s = read_startup_settings(conn->get());
  // An empty store gives 4319 as the port and none for the rest.
  EXPECT_EQ(s.remote_port, 4319);
  EXPECT_FALSE(s.logo_media_id);
  EXPECT_FALSE(s.output_display);
  EXPECT_FALSE(s.opens_stage_window());
  // Stored values are read as they are: -1 stays -1, a quoted "12" is a string and no display id,
  // and the largest 64-bit value survives.
  ASSERT_TRUE(db::set_setting_raw(conn->get(), "remotePort", "-1"));
  ASSERT_TRUE(db::set_setting_raw(conn->get(), "displays.main", "\"12\""));
  ASSERT_TRUE(db::set_setting_raw(conn->get(), "displays.stage", "9223372036854775807"));
  s = read_startup_settings(conn->get());
  EXPECT_EQ(s.remote_port, -1);
  EXPECT_FALSE(s.output_display);
  EXPECT_EQ(s.stage_display, INT64_MAX);
  // The logo URL takes the port as stored, even a negative one.
  EXPECT_EQ(startup_logo_url(s.remote_port, "id"), "http://127.0.0.1:-1/media/id");
}

}  // namespace
}  // namespace cr::desktop
