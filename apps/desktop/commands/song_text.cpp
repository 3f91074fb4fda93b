/*
 * Turns a section's lyric text into slides. split_section_text walks the text one line feed at a
 * time, trims each line and gathers non-blank lines into a stanza. Each blank line, and the end of
 * the text, hands the stanza to close_stanza, which adds it as one slide or, in row mode, as
 * chunks of lines_per_slide lines.
 */
#include "commands/song_text.hpp"

#include "cr/common/unicode.hpp"

namespace cr::desktop {
namespace {

void close_stanza(std::vector<std::string>& stanza, const SlideSplit& split,
                  std::vector<std::vector<std::string>>& slides) {
  // An empty stanza adds nothing, so runs of blank lines make no empty slides.
  if (stanza.empty()) return;
  if (!split.rows) {
    slides.push_back(std::move(stanza));
  } else {
    const auto n = static_cast<std::size_t>(split.lines_per_slide);
    // n must be at least 1, which slide_split_for ensures. Nine lines by four give chunks starting
    // at 0, 4 and 8, of sizes 4, 4 and 1.
    for (std::size_t i = 0; i < stanza.size(); i += n) {
      auto first = stanza.begin() + static_cast<std::ptrdiff_t>(i);
      auto last = stanza.size() - i > n ? first + static_cast<std::ptrdiff_t>(n) : stanza.end();
      slides.emplace_back(std::make_move_iterator(first), std::make_move_iterator(last));
    }
  }
  // The lines were moved from, not erased, so the stanza is cleared before reuse.
  stanza.clear();
}

}  // namespace

SlideSplit slide_split_for(const std::optional<std::string>& slide_mode,
                           const std::optional<std::int64_t>& lines_per_slide) {
  SlideSplit s;
  s.rows = slide_mode && *slide_mode == "rows";
  // A count of 0 or -3 becomes 1 and 2 stays 2; without a count, the default 4 stays.
  if (lines_per_slide) s.lines_per_slide = *lines_per_slide < 2 ? 1 : *lines_per_slide;
  return s;
}

std::vector<std::vector<std::string>> split_section_text(std::string_view text, const SlideSplit& split) {
  std::vector<std::vector<std::string>> slides;
  std::vector<std::string> stanza;
  for (;;) {
    const std::size_t nl = text.find('\n');
    // substr with npos takes the rest of the text as the last line, and a carriage return before a
    // line feed is trimmed as white space.
    std::string_view line = trim_unicode_white_space(text.substr(0, nl));
    if (line.empty())
      close_stanza(stanza, split, slides);
    else
      stanza.emplace_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  close_stanza(stanza, split, slides);
  if (slides.empty()) slides.push_back({std::string()});
  return slides;
}

}  // namespace cr::desktop
