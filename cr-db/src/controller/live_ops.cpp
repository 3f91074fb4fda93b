/*
 * Changes the controller's live output state: putting a schedule row live, stepping through its
 * slides, choosing what the output shows, and previewing another row. A change ends with publish,
 * which bumps the revision and hands the whole state to the on_change callback. Calls that find
 * nothing to do return before publishing, and a failed deck build returns before any field is
 * written.
 */
#include "cr/db/controller/live_ops.hpp"

#include <algorithm>

#include "cr/db/controller/deck.hpp"

namespace cr::db {

void publish(Controller& c) {
  ++c.state.rev;
  if (c.on_change) c.on_change(c.state);
}

StoreResult<void> go_live(Controller& c, std::int64_t item_index, std::int64_t slide_index) {
  auto item = clone_item_view(c, item_index);
  // An index outside the schedule gives no view; that is success with no change and no
  // notification.
  if (!item) return {};
  CR_ASSIGN(std::vector<Slide> deck, build_item_slides(c.db(), *item));
  LiveState& s = c.state;
  // last is -1 for an empty deck, and testing it first keeps clamp's lower bound from exceeding
  // its upper one; e.g. slide 99 in a 4-slide deck becomes 3.
  const auto last = static_cast<std::int64_t>(deck.size()) - 1;
  s.active_item_index = item_index;
  s.current_slide_index = last < 0 ? 0 : std::clamp<std::int64_t>(slide_index, 0, last);
  s.output_mode = OutputMode::Slide;
  s.preview_item_index = item_index;
  // Preview gets a copy before the deck is moved into the live slides.
  s.preview_slides = deck;
  s.active_slides = std::move(deck);
  publish(c);
  return {};
}

StoreResult<void> live_next(Controller& c) {
  LiveState& s = c.state;
  if (s.active_item_index == -1) {
    if (s.schedule.empty()) return {};
    // With nothing live, the preview row goes live from slide 0, or row 0 when no preview is set.
    return go_live(c, std::max<std::int64_t>(s.preview_item_index, 0), 0);
  }
  if (s.output_mode != OutputMode::Slide) {
    s.output_mode = OutputMode::Slide;
    publish(c);
    return {};
  }
  // Stops on the last slide and never moves on to the next row.
  if (s.current_slide_index < static_cast<std::int64_t>(s.active_slides.size()) - 1) {
    ++s.current_slide_index;
    publish(c);
  }
  return {};
}

void live_prev(Controller& c) {
  LiveState& s = c.state;
  if (s.active_item_index != -1 && s.output_mode == OutputMode::Slide && s.current_slide_index > 0) {
    --s.current_slide_index;
    publish(c);
  }
}

void set_output_mode(Controller& c, ModeOrLive mode) {
  // LiveOnly returns to the slide only when something is live; either way publish runs.
  if (const auto* m = std::get_if<OutputMode>(&mode))
    c.state.output_mode = *m;
  else if (c.state.active_item_index != -1)
    c.state.output_mode = OutputMode::Slide;
  publish(c);
}

void set_logo_url(Controller& c, std::optional<std::string> url) {
  c.state.logo_url = std::move(url);
  publish(c);
}

void set_clock(Controller& c, bool enabled, std::string position) {
  c.state.clock = ClockConfig{enabled, std::move(position)};
  publish(c);
}

StoreResult<void> select_preview(Controller& c, std::int64_t item_index) {
  auto item = clone_item_view(c, item_index);
  if (!item) return {};
  CR_ASSIGN(std::vector<Slide> deck, build_item_slides(c.db(), *item));
  c.state.preview_item_index = item_index;
  c.state.preview_slides = std::move(deck);
  publish(c);
  return {};
}

}  // namespace cr::db
