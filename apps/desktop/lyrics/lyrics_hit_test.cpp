/*
 * Table test for lyrics_hit_from_json: each record text is parsed strictly and converted, then
 * either expected to be dropped ("skip") or written back with lyrics_hit_to_json and compared with
 * the exact dumped text.
 */
#include "lyrics/lyrics_hit.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

// A text that fails to parse is reported as a test failure and becomes a null Json, which the
// converter then drops.
Json parse(const std::string& text) {
  auto j = parse_json_strict(text);
  EXPECT_TRUE(j) << text;
  return j ? *j : Json();
}

TEST(LyricsHitFromJson, DefaultsSkipsAndNumbers) {
  struct Case {
    std::string record;
    std::string want;  // the hit's JSON, or "skip"
  };
  // The cases cover trimming of the lyrics, defaults for missing, empty or wrongly typed fields,
  // and ids and durations kept only as exact integers (12.0, 215.5 and one past the largest int64
  // are dropped, while -3 and 0 are kept). Skips cover lyrics that are null, missing, an array or
  // only white space, and records that are an array, a string or null.
  const std::vector<Case> cases = {
      {R"({"id":7,"trackName":"Amazing Grace","artistName":"John Newton","albumName":"Hymns",)"
       R"("duration":215,"plainLyrics":"  Amazing grace\nhow sweet  \n","syncedLyrics":"[00:01] A"})",
       R"({"id":7,"trackName":"Amazing Grace","artistName":"John Newton","albumName":"Hymns",)"
       R"("durationS":215,"plainLyrics":"Amazing grace\nhow sweet","hasSynced":true})"},
      {R"({"plainLyrics":"x"})",
       R"({"id":0,"trackName":"Untitled","artistName":"Unknown artist","albumName":null,)"
       R"("durationS":null,"plainLyrics":"x","hasSynced":false})"},
      {R"({"id":12.0,"trackName":"","artistName":"","albumName":"","duration":215.0,"plainLyrics":"x"})",
       R"({"id":0,"trackName":"Untitled","artistName":"Unknown artist","albumName":null,)"
       R"("durationS":null,"plainLyrics":"x","hasSynced":false})"},
      {R"({"id":"7","trackName":5,"artistName":null,"albumName":[],"duration":"215","plainLyrics":"x"})",
       R"({"id":0,"trackName":"Untitled","artistName":"Unknown artist","albumName":null,)"
       R"("durationS":null,"plainLyrics":"x","hasSynced":false})"},
      {R"({"id":9223372036854775808,"duration":215.5,"plainLyrics":"x","syncedLyrics":" \n "})",
       R"({"id":0,"trackName":"Untitled","artistName":"Unknown artist","albumName":null,)"
       R"("durationS":null,"plainLyrics":"x","hasSynced":false})"},
      {R"({"id":-3,"trackName":" t ","artistName":" a ","duration":0,"plainLyrics":"x","syncedLyrics":1})",
       R"({"id":-3,"trackName":" t ","artistName":" a ","albumName":null,)"
       R"("durationS":0,"plainLyrics":"x","hasSynced":false})"},
      {R"({"id":1,"plainLyrics":null})", "skip"},
      {R"({"id":1})", "skip"},
      {R"({"id":1,"plainLyrics":["x"]})", "skip"},
      {R"({"id":1,"plainLyrics":" \n\t\u3000"})", "skip"},
      {R"(["plainLyrics","x"])", "skip"},
      {R"("x")", "skip"},
      {"null", "skip"},
  };
  for (const auto& c : cases) {
    auto hit = lyrics_hit_from_json(parse(c.record));
    // "skip" marks a record that must give no hit at all.
    if (c.want == "skip") {
      EXPECT_FALSE(hit) << c.record;
    } else {
      ASSERT_TRUE(hit) << c.record;
      EXPECT_EQ(dump_json(lyrics_hit_to_json(*hit)), c.want) << c.record;
    }
  }
}

}  // namespace
}  // namespace cr::desktop
