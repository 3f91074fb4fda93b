/*
 * Table-driven tests that fix how the payload readers treat each JSON kind: which values count as
 * text, integers or truthy, which array elements are collected, and when a media fill falls back
 * to its type's default.
 */
#include "cr/db/controller/payload_values.hpp"

#include <gtest/gtest.h>

namespace cr::db {
namespace {

TEST(PayloadValues, ReadsOnlyValuesOfTheirKind) {
  // "big" exceeds the int64 range, so payload_int must reject it rather than wrap; "e" shows that
  // an empty string is still text.
  const Json p = Json::parse(R"({"t":"x","e":"","n":5,"f":2.5,"big":18446744073709551615,"neg":-3,"b":true,"z":null})");
  EXPECT_EQ(payload_text(p, "t"), "x");
  EXPECT_EQ(payload_text(p, "e"), "");
  EXPECT_FALSE(payload_text(p, "n"));
  EXPECT_FALSE(payload_text(p, "missing"));
  EXPECT_EQ(payload_int(p, "n"), 5);
  EXPECT_EQ(payload_int(p, "neg"), -3);
  EXPECT_FALSE(payload_int(p, "f"));
  EXPECT_FALSE(payload_int(p, "big"));
  EXPECT_FALSE(payload_int(p, "t"));
  EXPECT_FALSE(payload_int(p, "b"));
  // A payload that is not an object gives nothing, even when the key would otherwise match.
  EXPECT_FALSE(payload_text(Json::array({"t"}), "t"));
  EXPECT_FALSE(payload_int(Json("n"), "n"));
}

TEST(PayloadValues, Truthiness) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"{}", false},           {R"({"m":null})", false}, {R"({"m":false})", false}, {R"({"m":true})", true},
      {R"({"m":0})", false},   {R"({"m":0.0})", false},  {R"({"m":1})", true},      {R"({"m":-0.5})", true},
      {R"({"m":""})", false},  {R"({"m":"no"})", true},  {R"({"m":[]})", true},     {R"({"m":{}})", true},
      {"[1]", false},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(payload_truthy(Json::parse(text), "m"), want) << text;
}

TEST(PayloadValues, CollectsStringElements) {
  // Non-string elements, including nested arrays, are skipped; the empty string is kept.
  EXPECT_EQ(collect_string_values(Json::parse(R"(["a",1,null,"b",["c"],""])")),
            (std::vector<std::string>{"a", "b", ""}));
  EXPECT_TRUE(collect_string_values(Json::parse(R"("a")")).empty());
  EXPECT_TRUE(collect_string_values(Json::parse(R"({"a":"b"})")).empty());
}

TEST(PayloadValues, NormalizesMediaFill) {
  struct Case {
    std::optional<std::string> fill;
    const char* type;
    const char* want;
  };
  // Fill names are compared case-sensitively, and an unknown or empty fill gets the default:
  // "contain" for images, "cover" for everything else.
  const std::vector<Case> cases = {
      {"cover", "image", "cover"},     {"contain", "video", "contain"}, {"tile", "image", "tile"},
      {std::nullopt, "image", "contain"}, {std::nullopt, "video", "cover"}, {"Cover", "image", "contain"},
      {"stretch", "video", "cover"},   {"", "other", "cover"},
  };
  for (const Case& k : cases) EXPECT_EQ(normalize_media_fill(k.fill, k.type), k.want) << k.fill.value_or("-");
}

}  // namespace
}  // namespace cr::db
