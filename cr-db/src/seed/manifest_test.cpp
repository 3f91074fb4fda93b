/*
 * Checks parse_manifest on whole manifests and on single entries built by manifest_with. The cases
 * cover key order and unknown keys, optional fields, each missing or mistyped field, ids and paths
 * that leave their folder, and texts that are not an array of objects. Each refusal must name the
 * field and entry 0, or start with the manifest.json prefix.
 */
#include <gtest/gtest.h>

#include "cr/db/seed.hpp"

namespace cr::db {
namespace {

// One valid entry with `field` replaced by `value` (JSON text), or removed when `value` is empty.
std::string manifest_with(const std::string& field, const std::string& value) {
  // A vector of pairs, not a map, so the entry keeps this key order; each default value is already
  // JSON text.
  std::vector<std::pair<std::string, std::string>> fields = {
      {"id", R"("bg-one")"},          {"fileName", R"("One.jpg")"}, {"storagePath", R"("bg-one.jpg")"},
      {"mediaType", R"("image")"},    {"width", "1920"},            {"height", "1080"},
      {"durationS", "null"},          {"sizeBytes", "1234"},        {"role", "null"}};
  std::string out = "[{";
  bool first = true;
  for (auto& [k, v] : fields) {
    auto val = k == field ? value : v;
    // An empty value drops the key entirely; for example, manifest_with("role", "") yields an
    // entry with no role key.
    if (val.empty()) continue;
    out += (first ? "" : ",") + ("\"" + k + "\":" + val);
    first = false;
  }
  return out + "}]";
}

// Keys may come in any order and unknown keys such as "extra" are ignored; an empty array is also
// a valid manifest.
TEST(ParseManifest, ReadsEntriesWithKeysInAnyOrderAndIgnoresOthers) {
  auto m = parse_manifest(R"([
    {"sizeBytes": 10, "role": "logo", "extra": [1, 2], "height": 100, "width": 300, "mediaType": "image",
     "storagePath": "logos/mark.png", "fileName": "Mark.png", "id": "logo"},
    {"id": "clip", "fileName": "Clip.mp4", "storagePath": "clip.mp4", "mediaType": "video",
     "width": 1280, "height": 720, "durationS": 12.5, "sizeBytes": 99}
  ])");
  ASSERT_TRUE(m) << m.error();
  ASSERT_EQ(m->size(), 2u);
  EXPECT_EQ((*m)[0], (ManifestEntry{"logo", "Mark.png", "logos/mark.png", "image", 300, 100, std::nullopt, 10,
                                    std::string("logo")}));
  EXPECT_EQ((*m)[1], (ManifestEntry{"clip", "Clip.mp4", "clip.mp4", "video", 1280, 720, 12.5, 99, std::nullopt}));
  auto empty = parse_manifest(" [] ");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(ParseManifest, OptionalFieldsMayBeAbsentNullOrAnyNumber) {
  // "" drops durationS altogether, while "3" and "1e1" show that integers and exponents are
  // accepted here, though the same forms are refused for width and height.
  for (const char* d : {"", "null", "3", "2.5", "1e1"}) {
    auto m = parse_manifest(manifest_with("durationS", d));
    ASSERT_TRUE(m) << d << ": " << m.error();
  }
  EXPECT_EQ(parse_manifest(manifest_with("durationS", "3"))->at(0).duration_s, 3.0);
  EXPECT_EQ(parse_manifest(manifest_with("role", ""))->at(0).role, std::nullopt);
}

TEST(ParseManifest, RefusesAMissingOrMistypedFieldNamingIt) {
  struct Case {
    std::string field, value, message_part;
  };
  // "1920.0" and "1e3" are numbers but not integers, and 18446744073709551615 does not fit a
  // signed 64-bit value, so all three must give the integer message.
  const Case cases[] = {
      {"sizeBytes", "", "field \"sizeBytes\" is missing"},
      {"id", "", "field \"id\" is missing"},
      {"mediaType", "", "field \"mediaType\" is missing"},
      {"width", "1920.0", "field \"width\" must be an integer"},
      {"height", "1e3", "field \"height\" must be an integer"},
      {"sizeBytes", R"("1234")", "field \"sizeBytes\" must be an integer"},
      {"sizeBytes", "18446744073709551615", "field \"sizeBytes\" must be an integer"},
      {"fileName", "7", "field \"fileName\" must be a string"},
      {"storagePath", "null", "field \"storagePath\" must be a string"},
      {"durationS", R"("12")", "field \"durationS\" must be a number or null"},
      {"role", "true", "field \"role\" must be a string or null"},
  };
  for (const auto& c : cases) {
    auto m = parse_manifest(manifest_with(c.field, c.value));
    ASSERT_FALSE(m) << c.field << " = " << c.value;
    EXPECT_NE(m.error().find(c.message_part), std::string::npos) << m.error();
    EXPECT_NE(m.error().find("entry 0"), std::string::npos) << m.error();
  }
}

TEST(ParseManifest, RefusesPathsThatLeaveTheirFolder) {
  struct Case {
    std::string field, value;
  };
  const Case cases[] = {
      {"storagePath", R"("/etc/passwd")"}, {"storagePath", R"("../outside.jpg")"},
      {"storagePath", R"("a/../../b.jpg")"}, {"storagePath", R"("a/..")"},
      {"storagePath", R"("")"},            {"storagePath", R"("a//b.jpg")"},
      {"storagePath", R"("a\u0000b")"},     {"id", R"("../x")"},
      {"id", R"("a/b")"},                  {"id", R"("a\\b")"},
      {"id", R"("..")"},                   {"id", R"("")"},
  };
  for (const auto& c : cases) {
    auto m = parse_manifest(manifest_with(c.field, c.value));
    ASSERT_FALSE(m) << c.field << " = " << c.value;
    EXPECT_NE(m.error().find("field \"" + c.field + "\""), std::string::npos) << m.error();
  }
  // A ".." inside a step name is allowed; only a whole step of ".." is refused.
  EXPECT_TRUE(parse_manifest(manifest_with("storagePath", R"("sub/dir/ok..jpg")")));
}

TEST(ParseManifest, RefusesWhatIsNotAListOfObjects) {
  // The last case shows that the strict parser refuses an object that repeats the "id" key.
  for (const char* text : {R"({"id": "x"})", "[1]", "[", "", R"([{"id": "a", "id": "b"}])"}) {
    auto m = parse_manifest(text);
    ASSERT_FALSE(m) << text;
    // rfind from position 0 only matches at the start, so this checks that the message begins with
    // the prefix.
    EXPECT_EQ(m.error().rfind("manifest.json: ", 0), 0u) << m.error();
  }
}

}  // namespace
}  // namespace cr::db
