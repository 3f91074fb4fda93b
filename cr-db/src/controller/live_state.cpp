/*
 * Converts OutputMode values to their lowercase names and back; both directions scan the same
 * table, so they cannot disagree on a spelling.
 */
#include "cr/db/controller/live_state.hpp"

#include <array>
#include <utility>

namespace cr::db {

namespace {
constexpr std::array<std::pair<OutputMode, std::string_view>, 5> kModeTexts = {{
    {OutputMode::Slide, "slide"},
    {OutputMode::Logo, "logo"},
    {OutputMode::Blank, "blank"},
    {OutputMode::Clear, "clear"},
    {OutputMode::Countdown, "countdown"},
}};
}  // namespace

std::string_view output_mode_text(OutputMode m) {
  for (const auto& [mode, text] : kModeTexts)
    if (mode == m) return text;
  // A mode absent from the table reads as "clear", whereas unknown text given to the reverse
  // lookup yields nullopt.
  return "clear";
}

std::optional<OutputMode> output_mode_from_text(std::string_view text) {
  for (const auto& [mode, t] : kModeTexts)
    if (t == text) return mode;
  return std::nullopt;
}

}  // namespace cr::db
