#pragma once
// Cutting a section's lyrics into slides.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cr::desktop {

struct SlideSplit {
  bool rows = false;                 // rows: at most `lines_per_slide` lines a slide
  std::int64_t lines_per_slide = 4;  // used in row mode only; at least 1
};

// Row mode only for the exact mode "rows"; 4 lines without a count, 1 below 2.
SlideSplit slide_split_for(const std::optional<std::string>& slide_mode,
                           const std::optional<std::int64_t>& lines_per_slide);

// Lines are cut at line feeds and trimmed of Unicode white space; blank lines
// end a stanza. Each stanza is one slide, or in row mode runs of n lines. A
// text without any non-blank line gives one slide of one empty line.
std::vector<std::vector<std::string>> split_section_text(std::string_view text, const SlideSplit& split);

}  // namespace cr::desktop
