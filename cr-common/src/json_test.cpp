/*
 * Tests for the strict reader and the compact writer. They cover accepted and refused texts with
 * their dumped form, the signed 64-bit rule of json_int, the nesting limit at its exact boundary,
 * and how reals and bad UTF-8 are written. Each row runs under SCOPED_TRACE, so a failure names
 * its input.
 */
#include "cr/common/json.hpp"

#include <gtest/gtest.h>

namespace cr {
namespace {

TEST(StrictJson, AcceptsAndRefuses) {
  struct Case {
    std::string text;
    bool ok;
    std::string dumped;  // when ok
  };
  // A leading form feed is not allowed white space. "\xff" inside a string is refused on reading,
  // although dump_json would replace it. "4319.0" keeps its fraction when dumped.
  const std::vector<Case> cases = {
      {"4319", true, "4319"},
      {" \t\r\n4319 \n", true, "4319"},
      {"4319.0", true, "4319.0"},
      {"9223372036854775807", true, "9223372036854775807"},
      {"{\"b\":1,\"a\":2}", true, "{\"b\":1,\"a\":2}"},
      {"{\"a\":1,\"a\":2}", false, ""},
      {"{\"x\":{\"a\":1},\"y\":{\"a\":1}}", true, "{\"x\":{\"a\":1},\"y\":{\"a\":1}}"},
      {"[{\"a\":1,\"b\":{\"a\":[1,{\"a\":2}]}}]", true, "[{\"a\":1,\"b\":{\"a\":[1,{\"a\":2}]}}]"},
      {"4319 x", false, ""},
      {"1 2", false, ""},
      {"", false, ""},
      {"\x0c" "1", false, ""},
      {"\"caf\xc3\xa9\"", true, "\"caf\xc3\xa9\""},
      {"\"\xff\"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = parse_json_strict(c.text);
    ASSERT_EQ(bool(r), c.ok) << (r ? dump_json(*r) : r.error());
    if (c.ok) {
      EXPECT_EQ(dump_json(*r), c.dumped);
    }
  }
  EXPECT_TRUE(parse_json_strict("{\"a\":1,\"a\":2}", {.allow_duplicate_keys = true}));
}

TEST(StrictJson, IntegersAreSigned64BitOnly) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> want;
  };
  const std::vector<Case> cases = {
      {"0", 0},
      {"-2", -2},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"4319.0", std::nullopt},
      {"4.3e3", std::nullopt},
      {"\"4\"", std::nullopt},
      {"null", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = parse_json_strict(c.text);
    ASSERT_TRUE(r);
    EXPECT_EQ(json_int(*r), c.want);
  }
}

// These Json values are built directly or by the non-strict Json::parse, not by the builder, so
// they hold unsigned numbers that json_int must check itself.
TEST(StrictJson, JsonIntRefusesUnsignedValuesPastTheSignedRange) {
  EXPECT_EQ(json_int(Json(std::uint64_t{9223372036854775807u})), INT64_MAX);
  EXPECT_FALSE(json_int(Json(std::uint64_t{9223372036854775808u})));
  EXPECT_FALSE(json_int(Json::parse("18446744073709551615")));
}

TEST(StrictJson, NestingLimitCountsTheOutermostLevel) {
  // Alternates arrays (even i) and objects (odd i). For example, nested(2) is [{"k":0}]; the
  // innermost 0 is not a container, so levels equal containers.
  const auto nested = [](int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += (i % 2) ? "{\"k\":" : "[";
    s += "0";
    for (int i = levels - 1; i >= 0; --i) s += (i % 2) ? "}" : "]";
    return s;
  };
  // 127 levels pass under a limit of 127, 128 fail, and the default limit of 0 accepts 128.
  EXPECT_TRUE(parse_json_strict(nested(127), {.max_depth = 127}));
  EXPECT_FALSE(parse_json_strict(nested(128), {.max_depth = 127}));
  EXPECT_TRUE(parse_json_strict(nested(128)));
  EXPECT_TRUE(parse_json_strict("[1,[2],{\"a\":[3]}]", {.max_depth = 3}));
  EXPECT_FALSE(parse_json_strict("[1,[2],{\"a\":[[3]]}]", {.max_depth = 3}));
}

TEST(JsonWriter, CompactOrderedWithRealsAndReplacedBadUtf8) {
  Json j = Json::object();
  j["z"] = 5.0;
  j["a"] = "bad\xff";
  j["m"] = nullptr;
  // 5.0 is written with ".0" kept, and the lone 0xff byte becomes EF BF BD.
  EXPECT_EQ(dump_json(j), "{\"z\":5.0,\"a\":\"bad\xef\xbf\xbd\",\"m\":null}");
}

}  // namespace
}  // namespace cr
