/*
 * Tests the Unicode helpers on empty input, non-ASCII spaces, the zero-width space, and invalid or
 * truncated bytes. It also covers RFC 3339 output for ordinary, far-future and pre-epoch times,
 * the layout of version-4 UUIDs and the log-line form.
 */
#include "cr/common/unicode.hpp"

#include <gtest/gtest.h>

#include "cr/common/log_line.hpp"
#include "cr/common/time.hpp"
#include "cr/common/uuid.hpp"

namespace cr {
namespace {

// Only White_Space code points are removed, and only from the two ends. Bytes that cannot be
// decoded stop the trim and stay in the result.
TEST(Unicode, TrimsWhiteSpaceOnlyAtTheEnds) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"  a b  ", "a b"},
      {"\r\n\tx\r", "x"},
      {"\xc2\xa0x\xe3\x80\x80", "x"},         // no-break space, ideographic space
      {"\xe2\x80\x8b" "x", "\xe2\x80\x8b" "x"},  // zero-width space is not White_Space
      {"\xe2\x80\x83\xe2\x80\xa8", ""},       // em space, line separator
      {"\xff ", "\xff"},                      // invalid bytes stay
      {"caf\xc3\xa9 ", "caf\xc3\xa9"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(trim_unicode_white_space(in), want) << in;
}

// Each byte that is not part of a decodable sequence counts as one value.
TEST(Unicode, CountsScalarValuesNotBytes) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {"abc", 3},
      {"\xc2\xb9\xe2\x81\xb0 x", 4},  // superscript 1 and 0, space, x
      {"\xf0\x9f\x8e\xb5", 1},         // one astral character
      {"\xff\xfe", 2},                 // invalid bytes count one each
      {"\xe2\x81", 2},                 // truncated sequence
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(count_scalar_values(in), want) << in;
}

// Non-ASCII spaces separate words, while the zero-width space stays inside its word.
TEST(Unicode, SplitsWordsAtUnicodeWhiteSpace) {
  using V = std::vector<std::string_view>;
  const std::vector<std::pair<std::string, V>> cases = {
      {"", V{}},
      {"   ", V{}},
      {"one two", V{"one", "two"}},
      {"  a\t\nb  ", V{"a", "b"}},
      {"a\xc2\xa0" "b\xe3\x80\x80" "c", V{"a", "b", "c"}},  // no-break and ideographic space
      {"a\xe2\x80\x8b" "b", V{"a\xe2\x80\x8b" "b"}},         // zero-width space joins
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(split_unicode_white_space(in), want) << in;
}

TEST(Time, Rfc3339Forms) {
  using namespace std::chrono;
  SystemTime t{seconds(1772357405)};  // 2026-03-01T09:30:05Z
  EXPECT_EQ(format_rfc3339_millis(t + milliseconds(120)), "2026-03-01T09:30:05.120Z");
  EXPECT_EQ(format_rfc3339_millis(t), "2026-03-01T09:30:05.000Z");
  // The last millisecond of year 9999 still prints as a four-digit year.
  EXPECT_EQ(format_rfc3339_millis(MillisTime(milliseconds(253402300799999))), "9999-12-31T23:59:59.999Z");
  // One millisecond before the epoch floors to the previous second, so the fraction is .999 and
  // never negative.
  EXPECT_EQ(format_rfc3339_millis(MillisTime(milliseconds(-1))), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(format_rfc3339_exact(t), "2026-03-01T09:30:05+00:00");
  EXPECT_EQ(format_rfc3339_exact(t + milliseconds(120)), "2026-03-01T09:30:05.120+00:00");
  // The exact form widens the fraction only as far as needed: six digits for microseconds, nine
  // for nanoseconds.
  EXPECT_EQ(format_rfc3339_exact(t + microseconds(5)), "2026-03-01T09:30:05.000005+00:00");
  EXPECT_EQ(format_rfc3339_exact(t + nanoseconds(7)), "2026-03-01T09:30:05.000000007+00:00");
}

// Checks the layout only: 36 characters with hyphens at 8, 13, 18 and 23, the version digit '4' at
// 14, and a variant digit of 8, 9, a or b at 19.
TEST(Uuid, Version4Form) {
  std::string a = new_uuid_v4(), b = new_uuid_v4();
  EXPECT_NE(a, b);
  ASSERT_EQ(a.size(), 36u);
  EXPECT_EQ(a[14], '4');
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
  for (int i : {8, 13, 18, 23}) EXPECT_EQ(a[static_cast<std::size_t>(i)], '-');
}

// A fixed timestamp keeps the expected text independent of the clock.
TEST(LogLine, Form) { EXPECT_EQ(format_log_line(1700000000, "close-requested"), "[1700000000] close-requested\n"); }

}  // namespace
}  // namespace cr
