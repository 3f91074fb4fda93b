#pragma once
// The settings the start-up sequence reads, once, before the Controller exists.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "cr/db/settings.hpp"

namespace cr::desktop {

struct StartupSettings {
  std::int64_t remote_port = 4319;
  std::optional<std::string> logo_media_id;
  std::optional<std::int64_t> output_display;  // "displays.main"
  bool stage_auto_open = true;
  bool stage_enabled = false;
  std::optional<db::DisplayRecord> stage_display_info;
  std::optional<std::int64_t> stage_display;  // "displays.stage"

  bool opens_stage_window() const { return stage_enabled && stage_auto_open; }
};

// Never fails: a missing or unreadable value gives its default.
StartupSettings read_startup_settings(sqlite3* db);

// The logo address made at start-up: the stored port as a whole number.
std::string startup_logo_url(std::int64_t remote_port, std::string_view media_id);

}  // namespace cr::desktop
