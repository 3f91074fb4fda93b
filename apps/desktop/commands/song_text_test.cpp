/*
 * Checks the two splitting functions directly, without a store: how a mode text and a count become
 * a SlideSplit, and how section texts become slides under several splits.
 */
#include "commands/song_text.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

using Slides = std::vector<std::vector<std::string>>;

TEST(SongText, SplitModeFollowsModeAndCount) {
  struct Case {
    std::optional<std::string> mode;
    std::optional<std::int64_t> count;
    bool rows;
    std::int64_t n;
  };
  // The mode must be exactly "rows", so "Rows" and " rows" are stanza mode. The count is still
  // taken when not in row mode, as "auto" with 3 shows.
  const Case cases[] = {
      {std::nullopt, std::nullopt, false, 4}, {"rows", std::nullopt, true, 4}, {"Rows", 2, false, 2},
      {"auto", 3, false, 3},                  {"rows", 0, true, 1},             {"rows", -3, true, 1},
      {"rows", 1, true, 1},                   {"rows", 2, true, 2},             {" rows", 6, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.value_or("<none>") + " " + (c.count ? std::to_string(*c.count) : "<none>"));
    SlideSplit s = slide_split_for(c.mode, c.count);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.lines_per_slide, c.n);
  }
}

TEST(SongText, SectionTextBecomesSlides) {
  const std::string nine = "1\n2\n3\n4\n5\n6\n7\n8\n9";
  struct Case {
    std::string what;
    std::string text;
    SlideSplit split;
    Slides want;
  };
  // An empty SlideSplit is stanza mode. Row chunks never cross a blank line, so a, b, c and then
  // d, e, taken by two, give ab, c, de. The no-break space and the ideographic space are trimmed,
  // but the double space inside a line is kept.
  const std::vector<Case> cases = {
      {"stanzas, blank line with spaces, carriage return", "A\nB\n\n  \nC\r", {}, {{"A", "B"}, {"C"}}},
      {"same text one row a slide", "A\nB\n\n  \nC\r", {true, 1}, {{"A"}, {"B"}, {"C"}}},
      {"same text four rows a slide", "A\nB\n\n  \nC\r", {true, 4}, {{"A", "B"}, {"C"}}},
      {"nine rows by four", nine, {true, 4}, {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9"}}},
      {"nine rows as one stanza", nine, {}, {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}}},
      {"rows never join two stanzas", "a\nb\nc\n\nd\ne", {true, 2}, {{"a", "b"}, {"c"}, {"d", "e"}}},
      {"blank lines before, between and after", "\n\n a \n\n\n\tb\t\n\n", {}, {{"a"}, {"b"}}},
      {"inner spaces stay, unicode blanks trimmed", "\u00A0two  words\u3000\r\n", {}, {{"two  words"}}},
      {"empty text", "", {}, {{""}}},
      {"only blank lines", " \n\r\n\u2003", {true, 2}, {{""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(split_section_text(c.text, c.split), c.want);
  }
}

}  // namespace
}  // namespace cr::desktop
