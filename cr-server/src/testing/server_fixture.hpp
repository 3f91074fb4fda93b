/*
 * Starts the real server for each test on a port chosen by the system, backed by FakeBridge, an
 * in-memory id-to-path map and files written into a temporary folder. SetUp writes the files and
 * the map, then calls start. start wires the bridge's notifier to a hub cell, lets a subclass
 * adjust the config through configure, launches the server and then fills the cell with the
 * server's hub.
 */
#pragma once
// The real server on a loopback port 0 over a fake bridge, fake media lookups
// and a small media and phone-page folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "cr/server/io_runtime.hpp"
#include "cr/server/server.hpp"
#include "testing/clients.hpp"
#include "testing/fake_bridge.hpp"
#include "testing/temp_dir.hpp"

namespace cr::testing {

inline void write_file(const std::filesystem::path& p, const std::string& content) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir / "media" / "clip.mp4", video_bytes());
    write_file(dir / "media" / "thumbnails" / "img-1.png", "PNGDATA");
    write_file(dir / "media" / "thumbnails" / "no-thumb.png", "STALE");
    write_file(dir / "media" / "photo.JPG", "JPEGDATA");
    write_file(dir / "outside.txt", "SECRET");
    write_file(dir / "remote" / "index.html", "<html>phone</html>");
    write_file(dir / "remote" / "sw.js", "self.addEventListener('fetch',()=>{});");
    write_file(dir / "remote" / "assets" / "index.html", "<html>assets</html>");
    // The ids cover a relative path, a missing file, an absolute path inside the media folder, and
    // relative and absolute paths outside it. One id has a thumbnail file on disk even though
    // media_has_thumbnail reports none for it.
    stored_paths = {
        {"vid-1", "clip.mp4"},
        {"img-1", "photo.JPG"},
        {"gone", "deleted.mp4"},
        {"abs", (dir / "media" / "photo.JPG").string()},
        {"escape", "../outside.txt"},
        {"escape-abs", (dir / "outside.txt").string()},
        {"no-thumb", "photo.JPG"},
    };
    start();
  }

  void TearDown() override {
    // The bridge's notifier reaches the hub, which holds the bridge.
    std::lock_guard lock(bridge->mutex);
    bridge->on_change = nullptr;
  }

  virtual void configure(server::ServerConfig&) {}

  void start() {
    // The notifier exists before the server does; the cell is filled with handle.hub only after
    // start_server returns.
    auto notify = db::make_notify_hub(hub_cell);
    bridge->on_change = notify;
    server::ServerConfig config;
    config.media_folder = dir / "media";
    config.phone_folder = with_phone_folder ? std::optional(dir / "remote") : std::nullopt;
    config.bridge = bridge;
    config.media_path_by_id = [this](std::string_view id) -> std::optional<std::string> {
      auto it = stored_paths.find(std::string(id));
      if (it == stored_paths.end()) return std::nullopt;
      return it->second;
    };
    config.media_has_thumbnail = [](std::string_view id) { return id == "img-1"; };
    config.accept_token = [](const std::optional<std::string>&) { return true; };
    config.port = 0;
    configure(config);
    auto h = server::start_server(runtime.context(), std::move(config));
    // On failure, ASSERT_TRUE returns from start early, leaving handle and hub_cell unset.
    ASSERT_TRUE(h) << h.error();
    handle = std::move(*h);
    hub_cell->fill(handle.hub);
  }

  static std::string video_bytes() {
    std::string s;
    // Repeats the alphabet over 200000 bytes: byte 27 gives 27 % 26 = 1, so it is 'b'.
    for (int i = 0; i < 200000; ++i) s.push_back(static_cast<char>('a' + i % 26));
    return s;
  }

  std::uint16_t port() const { return handle.port; }

  // First, so that it goes last: the hub's queues hold strand executors.
  server::IoRuntime runtime{2};
  TempDir dir;
  bool with_phone_folder = true;
  std::map<std::string, std::string> stored_paths;
  std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
  std::shared_ptr<db::HubCell> hub_cell = std::make_shared<db::HubCell>();
  server::ServerHandle handle;
};

}  // namespace cr::testing
