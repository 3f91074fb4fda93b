#pragma once
// The live state and its records: what every live-channel client receives.
// Fields are in their published order; the JSON forms belong to the server.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cr::db {

// A stored theme as the renderers need it: background media as URLs.
struct RenderTheme {
  std::string id;
  std::string name;
  std::string font_family;
  std::int64_t font_size_percent = 0;
  std::string font_weight;
  std::string text_color;
  std::optional<std::string> text_shadow;
  std::string bg_color;
  std::optional<std::string> bg_media_url;
  std::optional<std::string> bg_thumbnail_url;
  std::optional<std::string> bg_media_type;
  std::string bg_fill;
  std::string h_align;
  std::string v_align;
  double padding_percent = 0.0;
  std::string ref_position;
  std::int64_t ref_font_size_percent = 0;
  std::string transition_type;
  std::int64_t transition_ms = 0;
  bool operator==(const RenderTheme&) const = default;
};

// One projected slide.
struct Slide {
  std::string id;
  std::vector<std::string> lines;
  std::optional<std::string> label;
  std::optional<std::string> reference;
  std::optional<std::string> subtitle;
  std::optional<std::string> bottom_left_text;
  std::optional<std::string> bottom_right_text;
  std::optional<std::string> notes;  // speaker notes, never projected
  std::optional<RenderTheme> theme;
  std::optional<bool> bg_has_audio;  // media slides only
  bool operator==(const Slide&) const = default;
};

// One row of the current schedule.
struct ScheduleItemView {
  std::string id;
  double position = 0.0;
  std::string type;  // presentation type, or "blank" without a presentation
  std::string title;
  std::optional<std::string> notes;
  std::int64_t slide_count = 0;
  std::optional<std::string> presentation_id;
  std::optional<bool> media_muted;         // media items only
  std::optional<std::string> media_fill;   // media items only
  bool operator==(const ScheduleItemView&) const = default;
};

enum class OutputMode { Slide, Logo, Blank, Clear, Countdown };

// The request that turns the output back to the live slide (slide only when
// something is live).
struct LiveOnly {
  bool operator==(const LiveOnly&) const = default;
};
using ModeOrLive = std::variant<OutputMode, LiveOnly>;

// "slide", "logo", "blank", "clear", "countdown".
std::string_view output_mode_text(OutputMode m);
std::optional<OutputMode> output_mode_from_text(std::string_view text);

struct BannerConfig {
  std::vector<std::string> messages;
  std::string position = "bottom";
  std::string bg_color = "#111622";
  std::string text_color = "#ffffff";
  std::string mode = "interval";
  std::int64_t interval_seconds = 30;
  std::int64_t visible_seconds = 6;
  std::int64_t marquee_seconds = 14;
  bool operator==(const BannerConfig&) const = default;
};

struct Banner {
  std::string id;     // the announcement presentation
  std::string title;
  BannerConfig config;
  bool operator==(const Banner&) const = default;
};

struct ClockConfig {
  bool enabled = false;
  std::string position = "bottom-right";
  bool operator==(const ClockConfig&) const = default;
};

struct CountdownConfig {
  std::optional<std::string> label;
  std::optional<std::string> finished_message;
  std::int64_t duration_seconds = 0;
  std::optional<std::string> bg_media_id;
  std::optional<std::string> bg_media_type;
  std::string bg_fill;
  std::string bg_color;
  std::string text_color;
  bool show_progress_ring = false;
  bool operator==(const CountdownConfig&) const = default;
};

struct CountdownState {
  CountdownConfig config;
  std::string target_at;  // UTC RFC 3339, three fraction digits, "Z"
  bool operator==(const CountdownState&) const = default;
};

// The defaults are the start-up state of a new controller: the three indexes
// are 0, not -1, and the output is clear.
struct LiveState {
  std::int64_t rev = 0;
  std::optional<std::string> schedule_id;
  std::vector<ScheduleItemView> schedule;
  std::int64_t active_item_index = 0;
  std::int64_t current_slide_index = 0;
  OutputMode output_mode = OutputMode::Clear;
  std::vector<Slide> active_slides;
  std::vector<Slide> preview_slides;
  std::int64_t preview_item_index = 0;
  std::optional<std::string> logo_url;
  std::optional<std::string> stage_message;  // never set
  std::optional<Banner> banner;
  ClockConfig clock;
  std::optional<CountdownState> countdown;
  bool operator==(const LiveState&) const = default;
};

}  // namespace cr::db
