/*
 * Checks the live JSON writers byte for byte against hand-written expected text. The fixtures are
 * a plain theme, an empty state, and a state with every field set, including quotes, a newline, a
 * tab and non-ASCII bytes inside strings. Each expected text is also parsed strictly, so the
 * expectations themselves stay valid JSON. Further tests pin three more points: a slide without
 * optional fields has only two keys, invalid UTF-8 in stored text is replaced rather than thrown,
 * and the schedule and countdown-config writers emit bare values with defaults.
 */
#include "cr/server/live_json.hpp"

#include <gtest/gtest.h>

#include "cr/common/json.hpp"

namespace cr::server {
namespace {

// Sets every non-optional theme field and leaves the optional strings empty, so those serialize as
// null in kPlainTheme.
db::RenderTheme plain_theme() {
  db::RenderTheme t;
  t.id = "builtin-classic";
  t.name = "Classic";
  t.font_family = "Inter";
  t.font_size_percent = 80;
  t.font_weight = "700";
  t.text_color = "#ffffff";
  t.bg_color = "#000000";
  t.bg_fill = "cover";
  t.h_align = "center";
  t.v_align = "middle";
  t.padding_percent = 5;
  t.ref_position = "bottom";
  t.ref_font_size_percent = 40;
  t.transition_type = "fade";
  t.transition_ms = 300;
  return t;
}

// Expected JSON for plain_theme(). paddingPercent 5 appears as 5.0 because it is written as a
// real.
const std::string kPlainTheme =
    R"({"id":"builtin-classic","name":"Classic","fontFamily":"Inter","fontSizePercent":80,"fontWeight":"700",)"
    R"("textColor":"#ffffff","textShadow":null,"bgColor":"#000000","bgMediaUrl":null,"bgThumbnailUrl":null,)"
    R"("bgMediaType":null,"bgFill":"cover","hAlign":"center","vAlign":"middle","paddingPercent":5.0,)"
    R"("refPosition":"bottom","refFontSizePercent":40,"transitionType":"fade","transitionMs":300})";

db::LiveState full_state() {
  db::LiveState full;
  full.rev = 42;
  full.schedule_id = "sched-1";
  // Row one leaves notes, mediaMuted and mediaFill empty, so those keys vanish from its output.
  // Row two sets all three, and its notes hold a newline that must come out escaped.
  full.schedule = {
      {"row-1", 3, "song", "Amazing \"Grace\"", std::nullopt, 4, "pres-1", std::nullopt, std::nullopt},
      {"row-2", 4.5, "media", "Sunrise", "play\nloud", 1, "pres-2", true, "contain"},
  };
  full.active_item_index = 1;
  full.current_slide_index = 0;
  full.output_mode = db::OutputMode::Blank;
  // Every optional slide field is set, theme included, so every key appears. bgHasAudio false must
  // still be written, since only an empty value drops the key.
  db::Slide rich{"s-1", {"Line \xC3\xA9", "two"}, "Verse 1", "John 3:16", "sub", "left", "right", "notes",
                 plain_theme(), false};
  // Fills the theme's optional strings so the output shows text instead of null. A padding of 2.5
  // keeps its fraction.
  rich.theme->text_shadow = "0 2px 4px #000";
  rich.theme->bg_media_url = "http://127.0.0.1:4319/media/m1";
  rich.theme->bg_thumbnail_url = "http://127.0.0.1:4319/media/thumbnails/m1";
  rich.theme->bg_media_type = "image";
  rich.theme->padding_percent = 2.5;
  full.active_slides = {rich};
  // A preview slide with no lines and only a theme. lines is still written as an empty array,
  // while every other optional key is left out.
  full.preview_slides = {{"s-2", {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt, plain_theme(), std::nullopt}};
  full.preview_item_index = 0;
  full.logo_url = "http://127.0.0.1:4319/media/logo";
  // The second banner message holds a tab, which must come out escaped as \t.
  full.banner = db::Banner{"ann-1", "Notices", {{"Tea after", "Tab\there"}, "top", "#111622", "#ffffff",
                                                "marquee", 30, 6, 14}};
  full.clock = {true, "top-left"};
  // The countdown leaves finishedMessage, bgMediaId and bgMediaType empty. Because they go through
  // optional_string, they are expected as null rather than omitted.
  full.countdown = db::CountdownState{{"Starts in", std::nullopt, 300, std::nullopt, std::nullopt, "cover",
                                       "#000000", "#ffffff", true},
                                      "2026-03-01T09:30:05.120Z"};
  return full;
}

std::string msg(const ServerMsg& m) {
  std::string out;
  write_server_msg(m, out);
  return out;
}

TEST(LiveJson, MessagesByteForByte) {
  db::LiveState empty;
  // A default state with all three indexes set to -1. The expected text below pins the other
  // defaults, such as a disabled clock at bottom-right and outputMode "clear".
  empty.active_item_index = -1;
  empty.current_slide_index = -1;
  empty.preview_item_index = -1;

  const db::LiveState full = full_state();

  struct Case {
    std::string name;
    ServerMsg msg;
    std::string want;
  };
  // The pong case uses a negative rev to show that integers are written signed.
  const std::vector<Case> cases = {
      {"nothing live", StateMsg{empty},
       R"({"t":"state","state":{"rev":0,"scheduleId":null,"schedule":[],"activeItemIndex":-1,)"
       R"("currentSlideIndex":-1,"outputMode":"clear","activeSlides":[],"previewSlides":[],"previewItemIndex":-1,)"
       R"("logoUrl":null,"stageMessage":null,"banner":null,"clock":{"enabled":false,"position":"bottom-right"},)"
       R"("countdown":null}})"},
      {"everything set", StateMsg{full},
       R"({"t":"state","state":{"rev":42,"scheduleId":"sched-1","schedule":[)"
       R"({"id":"row-1","position":3.0,"type":"song","title":"Amazing \"Grace\"","slideCount":4,)"
       R"("presentationId":"pres-1"},)"
       R"({"id":"row-2","position":4.5,"type":"media","title":"Sunrise","notes":"play\nloud","slideCount":1,)"
       R"("presentationId":"pres-2","mediaMuted":true,"mediaFill":"contain"}],)"
       R"("activeItemIndex":1,"currentSlideIndex":0,"outputMode":"blank","activeSlides":[)"
       R"({"id":"s-1","lines":["Line )" "\xC3\xA9" R"(","two"],"label":"Verse 1","reference":"John 3:16",)"
       R"("subtitle":"sub","bottomLeftText":"left","bottomRightText":"right","notes":"notes","theme":)"
       R"({"id":"builtin-classic","name":"Classic","fontFamily":"Inter","fontSizePercent":80,"fontWeight":"700",)"
       R"("textColor":"#ffffff","textShadow":"0 2px 4px #000","bgColor":"#000000",)"
       R"("bgMediaUrl":"http://127.0.0.1:4319/media/m1","bgThumbnailUrl":"http://127.0.0.1:4319/media/thumbnails/m1",)"
       R"("bgMediaType":"image","bgFill":"cover","hAlign":"center","vAlign":"middle","paddingPercent":2.5,)"
       R"("refPosition":"bottom","refFontSizePercent":40,"transitionType":"fade","transitionMs":300},)"
       R"("bgHasAudio":false}],)"
       R"("previewSlides":[{"id":"s-2","lines":[],"theme":)" + kPlainTheme + R"(}],)"
       R"("previewItemIndex":0,"logoUrl":"http://127.0.0.1:4319/media/logo","stageMessage":null,)"
       R"("banner":{"id":"ann-1","title":"Notices","config":{"messages":["Tea after","Tab\there"],)"
       R"("position":"top","bgColor":"#111622","textColor":"#ffffff","mode":"marquee","intervalSeconds":30,)"
       R"("visibleSeconds":6,"marqueeSeconds":14}},"clock":{"enabled":true,"position":"top-left"},)"
       R"("countdown":{"config":{"label":"Starts in","finishedMessage":null,"durationSeconds":300,)"
       R"("bgMediaId":null,"bgMediaType":null,"bgFill":"cover","bgColor":"#000000","textColor":"#ffffff",)"
       R"("showProgressRing":true},"targetAt":"2026-03-01T09:30:05.120Z"}}})"},
      {"error", ErrorMsg{"Malformed message"}, R"({"t":"error","message":"Malformed message"})"},
      {"pong", PongMsg{-7}, R"({"t":"pong","rev":-7})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(msg(c.msg), c.want);
    EXPECT_TRUE(parse_json_strict(c.want)) << "the expected text itself must be JSON";
  }
  // state_message_json builds its text on its own path, so it is compared with the variant path
  // for the full state.
  EXPECT_EQ(state_message_json(full), msg(StateMsg{full}));
}

TEST(LiveJson, SlideWithoutOptionalsHasTwoKeys) {
  std::string out;
  JsonWriter w(out);
  w.begin_object();
  db::Slide bare;
  bare.id = "x";
  bare.lines = {"a"};
  // write_slides writes its own key, so the test wraps it in an enclosing object.
  write_slides("activeSlides", {bare}, w);
  w.end_object();
  EXPECT_EQ(out, R"({"activeSlides":[{"id":"x","lines":["a"]}]})");
}

TEST(LiveJson, StoreTextWithInvalidUtf8IsReplacedNotThrown) {
  db::LiveState s;
  // The trailing byte is not valid UTF-8. The writer must put the replacement bytes in its place
  // and still produce strict JSON.
  s.schedule_id = "bad\xff";
  const std::string text = state_message_json(s);
  EXPECT_NE(text.find("\"bad\xEF\xBF\xBD\""), std::string::npos);
  EXPECT_TRUE(parse_json_strict(text));
}

TEST(LiveJson, CommandRepliesUseTheSameForms) {
  std::string rows, config;
  JsonWriter rw(rows), cw(config);
  db::ScheduleItemView row;
  row.id = "r";
  row.type = "blank";
  row.title = "Blank";
  write_schedule_view({row}, rw);
  // A value-initialized config gives integers of 0, booleans of false, empty strings, and null for
  // the optional strings.
  write_countdown_config({}, cw);
  // position 0 is written as 0.0, and the row's empty optional fields drop their keys.
  EXPECT_EQ(rows, R"([{"id":"r","position":0.0,"type":"blank","title":"Blank","slideCount":0}])");
  EXPECT_EQ(config,
            R"({"label":null,"finishedMessage":null,"durationSeconds":0,"bgMediaId":null,"bgMediaType":null,)"
            R"("bgFill":"","bgColor":"","textColor":"","showProgressRing":false})");
}

}  // namespace
}  // namespace cr::server
