/*
 * Serializes live state and server messages as JSON through a JsonWriter that appends to a string
 * the caller owns. Each object is written field by field in a fixed key order, which the
 * byte-for-byte tests pin. Two conventions for absent values sit side by side. The
 * write_optional_key helpers leave out both key and value when empty, while optional_string writes
 * the key with null, and an absent banner or countdown is written as null. write_server_msg picks
 * the "t" tag from the variant's alternative, and state_message_json writes the same text as a
 * StateMsg without building the variant.
 */
#include "cr/server/live_json.hpp"

namespace cr::server {
namespace {

// When the value is empty this writes nothing at all, not even the key. That is why a slide with
// no optional fields has only id and lines.
void write_optional_key(JsonWriter& w, std::string_view key, const std::optional<std::string>& v) {
  if (!v) return;
  w.key(key);
  w.string(*v);
}

void write_optional_key(JsonWriter& w, std::string_view key, const std::optional<bool>& v) {
  if (!v) return;
  w.key(key);
  w.boolean(*v);
}

void write_texts(JsonWriter& w, const std::vector<std::string>& texts) {
  w.begin_array();
  for (const std::string& t : texts) w.string(t);
  w.end_array();
}

void write_slide(const db::Slide& s, JsonWriter& w) {
  w.begin_object();
  w.key("id");
  w.string(s.id);
  w.key("lines");
  write_texts(w, s.lines);
  write_optional_key(w, "label", s.label);
  write_optional_key(w, "reference", s.reference);
  write_optional_key(w, "subtitle", s.subtitle);
  write_optional_key(w, "bottomLeftText", s.bottom_left_text);
  write_optional_key(w, "bottomRightText", s.bottom_right_text);
  write_optional_key(w, "notes", s.notes);
  // A slide's theme becomes a nested object through write_render_theme. When a slide has no theme,
  // the key is left out.
  if (s.theme) {
    w.key("theme");
    write_render_theme(*s.theme, w);
  }
  write_optional_key(w, "bgHasAudio", s.bg_has_audio);
  w.end_object();
}

void write_banner(const std::optional<db::Banner>& banner, JsonWriter& w) {
  // Unlike the slide fields, the banner key is always written, with null when there is no banner.
  w.key("banner");
  if (!banner) {
    w.null();
    return;
  }
  const db::BannerConfig& c = banner->config;
  w.begin_object();
  w.key("id");
  w.string(banner->id);
  w.key("title");
  w.string(banner->title);
  w.key("config");
  w.begin_object();
  w.key("messages");
  write_texts(w, c.messages);
  w.key("position");
  w.string(c.position);
  w.key("bgColor");
  w.string(c.bg_color);
  w.key("textColor");
  w.string(c.text_color);
  w.key("mode");
  w.string(c.mode);
  w.key("intervalSeconds");
  w.integer(c.interval_seconds);
  w.key("visibleSeconds");
  w.integer(c.visible_seconds);
  w.key("marqueeSeconds");
  w.integer(c.marquee_seconds);
  w.end_object();
  w.end_object();
}

}  // namespace

void write_render_theme(const db::RenderTheme& t, JsonWriter& w) {
  w.begin_object();
  w.key("id");
  w.string(t.id);
  w.key("name");
  w.string(t.name);
  w.key("fontFamily");
  w.string(t.font_family);
  w.key("fontSizePercent");
  w.integer(t.font_size_percent);
  w.key("fontWeight");
  w.string(t.font_weight);
  w.key("textColor");
  w.string(t.text_color);
  w.key("textShadow");
  w.optional_string(t.text_shadow);
  w.key("bgColor");
  w.string(t.bg_color);
  w.key("bgMediaUrl");
  w.optional_string(t.bg_media_url);
  w.key("bgThumbnailUrl");
  w.optional_string(t.bg_thumbnail_url);
  w.key("bgMediaType");
  w.optional_string(t.bg_media_type);
  w.key("bgFill");
  w.string(t.bg_fill);
  w.key("hAlign");
  w.string(t.h_align);
  w.key("vAlign");
  w.string(t.v_align);
  w.key("paddingPercent");
  // padding_percent goes through real, so a whole value still carries a fraction: 5 is written as
  // 5.0 in the tests.
  w.real(t.padding_percent);
  w.key("refPosition");
  w.string(t.ref_position);
  w.key("refFontSizePercent");
  w.integer(t.ref_font_size_percent);
  w.key("transitionType");
  w.string(t.transition_type);
  w.key("transitionMs");
  w.integer(t.transition_ms);
  w.end_object();
}

// The key is written here, ahead of the array, so each caller names its own list, such as
// activeSlides or previewSlides.
void write_slides(std::string_view key, const std::vector<db::Slide>& slides, JsonWriter& w) {
  w.key(key);
  w.begin_array();
  for (const db::Slide& s : slides) write_slide(s, w);
  w.end_array();
}

// This writes a bare array with no key, so callers must write the key first.
void write_schedule_view(const std::vector<db::ScheduleItemView>& rows, JsonWriter& w) {
  w.begin_array();
  for (const db::ScheduleItemView& r : rows) {
    w.begin_object();
    w.key("id");
    w.string(r.id);
    w.key("position");
    // position is a real, so a whole position of 3 is written as 3.0.
    w.real(r.position);
    w.key("type");
    w.string(r.type);
    w.key("title");
    w.string(r.title);
    write_optional_key(w, "notes", r.notes);
    w.key("slideCount");
    w.integer(r.slide_count);
    write_optional_key(w, "presentationId", r.presentation_id);
    write_optional_key(w, "mediaMuted", r.media_muted);
    write_optional_key(w, "mediaFill", r.media_fill);
    w.end_object();
  }
  w.end_array();
}

// This writes a bare object; write_countdown writes the "config" key before calling it.
void write_countdown_config(const db::CountdownConfig& c, JsonWriter& w) {
  w.begin_object();
  w.key("label");
  w.optional_string(c.label);
  w.key("finishedMessage");
  w.optional_string(c.finished_message);
  w.key("durationSeconds");
  w.integer(c.duration_seconds);
  w.key("bgMediaId");
  w.optional_string(c.bg_media_id);
  w.key("bgMediaType");
  w.optional_string(c.bg_media_type);
  w.key("bgFill");
  w.string(c.bg_fill);
  w.key("bgColor");
  w.string(c.bg_color);
  w.key("textColor");
  w.string(c.text_color);
  w.key("showProgressRing");
  w.boolean(c.show_progress_ring);
  w.end_object();
}

void write_clock(const db::ClockConfig& clock, JsonWriter& w) {
  w.key("clock");
  w.begin_object();
  w.key("enabled");
  w.boolean(clock.enabled);
  w.key("position");
  w.string(clock.position);
  w.end_object();
}

void write_countdown(const std::optional<db::CountdownState>& countdown, JsonWriter& w) {
  w.key("countdown");
  if (!countdown) {
    w.null();
    return;
  }
  w.begin_object();
  w.key("config");
  write_countdown_config(countdown->config, w);
  w.key("targetAt");
  w.string(countdown->target_at);
  w.end_object();
}

void write_live_state(const db::LiveState& s, JsonWriter& w) {
  w.begin_object();
  w.key("rev");
  w.integer(s.rev);
  w.key("scheduleId");
  w.optional_string(s.schedule_id);
  w.key("schedule");
  write_schedule_view(s.schedule, w);
  w.key("activeItemIndex");
  w.integer(s.active_item_index);
  w.key("currentSlideIndex");
  w.integer(s.current_slide_index);
  w.key("outputMode");
  // The mode is written as text. In the tests a default state gives "clear" and OutputMode::Blank
  // gives "blank".
  w.string(db::output_mode_text(s.output_mode));
  write_slides("activeSlides", s.active_slides, w);
  write_slides("previewSlides", s.preview_slides, w);
  w.key("previewItemIndex");
  w.integer(s.preview_item_index);
  w.key("logoUrl");
  w.optional_string(s.logo_url);
  w.key("stageMessage");
  w.optional_string(s.stage_message);
  write_banner(s.banner, w);
  write_clock(s.clock, w);
  write_countdown(s.countdown, w);
  w.end_object();
}

void write_server_msg(const ServerMsg& msg, std::string& out) {
  JsonWriter w(out);
  w.begin_object();
  w.key("t");
  if (const auto* m = std::get_if<StateMsg>(&msg)) {
    w.string("state");
    w.key("state");
    write_live_state(m->state, w);
  } else if (const auto* e = std::get_if<ErrorMsg>(&msg)) {
    w.string("error");
    w.key("message");
    w.string(e->message);
  } else {
    w.string("pong");
    w.key("rev");
    w.integer(std::get<PongMsg>(msg).rev);
  }
  w.end_object();
}

std::string state_message_json(const db::LiveState& state) {
  std::string out;
  // Reserving space up front avoids regrowth for typical states. The text must match
  // write_server_msg for a StateMsg, and a test compares the two.
  out.reserve(4096);
  JsonWriter w(out);
  w.begin_object();
  w.key("t");
  w.string("state");
  w.key("state");
  write_live_state(state, w);
  w.end_object();
  return out;
}

}  // namespace cr::server
