/*
 * Checks form_encode against a table covering empty input, the kept set, blanks, reserved
 * punctuation, control bytes, non-ASCII bytes and an embedded zero byte.
 */
#include "lyrics/form_encode.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

TEST(FormEncode, KeepsOnlyTheUnreservedSetAndEncodesTheRest) {
  struct Case {
    std::string in, want;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"AZaz09", "AZaz09"},
      {"*-._", "*-._"},
      {"amazing grace", "amazing+grace"},
      {"  ", "++"},
      {"~!'()", "%7E%21%27%28%29"},  // kept by other encoders, not by this one
      {"a+b&c=d/e?f#g%h", "a%2Bb%26c%3Dd%2Fe%3Ff%23g%25h"},
      {"\t\n\r", "%09%0A%0D"},
      {"Señor", "Se%C3%B1or"},
      {"\xff\x80", "%FF%80"},
      {std::string("a\0b", 3), "a%00b"},
  };
  for (const auto& c : cases) EXPECT_EQ(form_encode(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace cr::desktop
