/*
 * Turns an announcement presentation's JSON payload into the live banner, and sets or clears that
 * banner on the controller. banner_config_from_payload starts from BannerConfig's defaults and
 * overrides only the keys that are present and acceptable. set_banner loads the presentation,
 * builds the banner from its id, title and parsed payload, and then publishes the new state.
 */
#include "cr/db/controller/deck.hpp"
#include "cr/db/controller/live_ops.hpp"
#include "cr/db/repos/presentations.hpp"

namespace cr::db {

namespace {
// A whole number above 0, else the default.
std::int64_t positive_or(const Json& payload, std::string_view key, std::int64_t def) {
  // A missing key, a non-integer, zero or a negative number all give the default, so a payload of
  // intervalSeconds 0 keeps the built-in interval.
  auto v = payload_int(payload, key);
  return v && *v > 0 ? *v : def;
}
}  // namespace

BannerConfig banner_config_from_payload(const Json& payload) {
  BannerConfig b;
  if (!payload.is_object()) return b;
  if (auto it = payload.find("messages"); it != payload.end()) b.messages = collect_string_values(*it);
  // Only the exact texts "top" and "marquee" change the position and the mode; any other value
  // keeps the default.
  if (payload_text(payload, "position") == "top") b.position = "top";
  if (auto v = payload_text(payload, "bgColor")) b.bg_color = *v;
  if (auto v = payload_text(payload, "textColor")) b.text_color = *v;
  if (payload_text(payload, "mode") == "marquee") b.mode = "marquee";
  b.interval_seconds = positive_or(payload, "intervalSeconds", b.interval_seconds);
  b.visible_seconds = positive_or(payload, "visibleSeconds", b.visible_seconds);
  b.marquee_seconds = positive_or(payload, "marqueeSeconds", b.marquee_seconds);
  return b;
}

StoreResult<void> set_banner(Controller& c, const std::optional<std::string>& presentation_id) {
  if (!presentation_id) {
    c.state.banner.reset();
    publish(c);
    return {};
  }
  CR_ASSIGN(auto p, get_presentation(c.db(), *presentation_id));
  // A missing presentation, or one that is not an announcement, leaves the current banner as it
  // is, skips publishing and still reports success.
  if (!p || p->type != "announcement") return {};
  c.state.banner = Banner{p->id, p->title, banner_config_from_payload(parse_payload(p->payload))};
  publish(c);
  return {};
}

}  // namespace cr::db
