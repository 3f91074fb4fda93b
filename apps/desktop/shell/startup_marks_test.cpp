/*
 * Checks the stat-field parsing on crafted texts and the format and order of the start-up line.
 */
#include "shell/startup_marks.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace cr::desktop {
namespace {

TEST(StartupMarks, StartTicksFromStatText) {
  // After ")", "S" is field 3, so 1 to 18 fill fields 4 to 21 and 987654 lands on field 22.
  const std::string tail = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 987654 19 20\n";
  EXPECT_EQ(stat_start_ticks("42 (cantoradiant)" + tail), 987654u);
  // A command name with blanks and parentheses of its own.
  EXPECT_EQ(stat_start_ticks("42 (a) b (c) d)" + tail), 987654u);
  // Too few fields, and below a non-number in field 22, both give none.
  EXPECT_EQ(stat_start_ticks("42 (x) S 1 2 3"), std::nullopt);
  EXPECT_EQ(stat_start_ticks("no parenthesis"), std::nullopt);
  EXPECT_EQ(stat_start_ticks("42 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 x 19"), std::nullopt);
}

TEST(StartupMarks, LineHoldsTheStagesInOrderAfterTheStart) {
  StartupMarks marks;
  marks.mark("toolkit");
  marks.mark("store and seeds");
  std::smatch m;
  const std::string line = marks.line();
  // One decimal on each number, "; " before the first stage and ", " between stages.
  ASSERT_TRUE(std::regex_match(line, m,
                               std::regex(R"(start-up: process started at (\d+\.\d); toolkit (\d+\.\d), )"
                                          R"(store and seeds (\d+\.\d))")))
      << line;
  // This test process started before the marks.
  const double toolkit = std::stod(m[2]), store = std::stod(m[3]);
  EXPECT_GE(toolkit, 0.0);
  EXPECT_LE(toolkit, store);
}

}  // namespace
}  // namespace cr::desktop
