/*
 * Tests the presentation repository against a fixture store. It covers the JSON forms, the
 * scripture payload reader, parse_payload and plain insert, and save with its folder and timestamp
 * rules. It also covers listing by folder filter, literal sermon search, payload lookup and orphan
 * scripture cleanup. Helpers insert rows with a fixed past timestamp and collect titles from list
 * results.
 */
#include "cr/db/repos/presentations.hpp"

#include <gtest/gtest.h>

#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

// A fixed timestamp older than any now_rfc3339 reading, so after a resave, updated_at must compare
// greater as text.
constexpr const char* kPast = "2020-05-05T05:05:05.005Z";

class Presentations : public cr::testing::StoreTest {
 protected:
  // Writes kPast to both created_at and updated_at through the shared ?6, and leaves theme_id
  // NULL.
  void add(const std::string& id, const std::string& type, const std::string& title,
           std::optional<std::string> folder, const std::string& payload = "{}") {
    ASSERT_TRUE(execute(db(),
                        "INSERT INTO presentations (id, type, title, folder_id, payload, created_at, updated_at) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)",
                        {id, type, title, folder, payload, kPast}));
  }
  Presentation get(const std::string& id) {
    auto p = get_presentation(db(), id);
    EXPECT_TRUE(p) << p.error().message;
    EXPECT_TRUE(p && *p) << id;
    // After a failed or empty read the test is already marked as failed, and an empty Presentation
    // is returned so the caller can go on.
    return p && *p ? **p : Presentation{};
  }
  static std::vector<std::string> titles(const StoreResult<std::vector<PresentationSummary>>& list) {
    EXPECT_TRUE(list) << list.error().message;
    std::vector<std::string> out;
    // A failed list gives an empty title list once the failure is recorded.
    if (list)
      for (const auto& s : *list) out.push_back(s.title);
    return out;
  }
};

TEST_F(Presentations, JsonFormsKeepKeyOrderNullsAndPayloadText) {
  // Going by the JSON output, the fields are id, type, title, theme_id, folder_id, payload,
  // created_at and updated_at.
  Presentation p{"p", "song", "Amazing", std::nullopt, "f", R"({"songId":"s1"})", "c", "u"};
  EXPECT_EQ(dump_json(presentation_to_json(p)),
            R"({"id":"p","type":"song","title":"Amazing","themeId":null,"folderId":"f",)"
            R"("payload":"{\"songId\":\"s1\"}","createdAt":"c","updatedAt":"u"})");
  EXPECT_EQ(dump_json(presentation_summary_to_json({"p", "Amazing", std::nullopt, "u"})),
            R"({"id":"p","title":"Amazing","folderId":null,"updatedAt":"u"})");
  EXPECT_EQ(dump_json(scripture_payload_to_json({"WEB", "JHN", 3, 16, std::nullopt, "auto"})),
            R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":16,"verseEnd":null,"mode":"auto"})");
}

TEST_F(Presentations, ScripturePayloadReaderTakesOnlyValuesOfTheRightKind) {
  struct Case {
    std::string text;
    ScripturePayload want;
  };
  // The second case gives every field the wrong JSON kind, so only the mode survives. The third
  // has a chapter too large to read and an unknown mode, which both fall back, while the negative
  // verseEnd is kept. The array yields only defaults.
  const std::vector<Case> cases = {
      {R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":16,"verseEnd":18,"mode":"per-verse"})",
       {"WEB", "JHN", 3, 16, 18, "per-verse"}},
      {R"({"translationId":1,"bookId":null,"chapter":3.5,"verseStart":"1","mode":"per-range"})",
       {"", "", 0, std::nullopt, std::nullopt, "per-range"}},
      {R"({"chapter":18446744073709551615,"verseEnd":-2,"mode":"sideways"})",
       {"", "", 0, std::nullopt, -2, "auto"}},
      {R"([1,2])", {"", "", 0, std::nullopt, std::nullopt, "auto"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScripturePayload got = scripture_payload_from_json(parse_payload(c.text));
    EXPECT_EQ(dump_json(scripture_payload_to_json(got)), dump_json(scripture_payload_to_json(c.want)));
  }
}

TEST_F(Presentations, ParsePayloadNeverFails) {
  EXPECT_EQ(dump_json(parse_payload("not json")), "{}");
  EXPECT_EQ(dump_json(parse_payload("")), "{}");
  // Trailing text after a valid object makes the whole parse fail.
  EXPECT_EQ(dump_json(parse_payload(R"({"a":1} x)")), "{}");
  // With duplicate keys, the last value is kept.
  EXPECT_EQ(dump_json(parse_payload(R"({"a":1,"a":2})")), R"({"a":2})");
  EXPECT_EQ(dump_json(parse_payload("[1]")), "[1]");
}

TEST_F(Presentations, InsertWritesNoFolderAndOneTimestamp) {
  ASSERT_TRUE(insert_presentation(db(), "p", "media", "clip.mp4", std::string("t1"), R"({"mediaId":"m"})"));
  Presentation p = get("p");
  EXPECT_EQ(p.type, "media");
  EXPECT_EQ(p.theme_id, "t1");
  EXPECT_FALSE(p.folder_id);
  EXPECT_EQ(p.payload, R"({"mediaId":"m"})");
  EXPECT_EQ(p.created_at, p.updated_at);
  // A second insert under the same id fails, because insert_presentation has no conflict clause.
  EXPECT_FALSE(insert_presentation(db(), "p", "media", "again", std::nullopt, "{}"));
}

TEST_F(Presentations, SaveCreatesWithSortedCompactPayload) {
  // b is 1.0, which shows that the float form survives storage; objects nested inside arrays get
  // sorted keys too.
  Json payload = Json::parse(R"({"slides":[{"notes":"n","lines":["a","b"]}],"b":1.0,"a":{"z":null,"y":true}})");
  auto id = save_presentation(db(), "sermon", "Hope", std::nullopt, std::nullopt, std::nullopt, payload);
  ASSERT_TRUE(id) << id.error().message;
  // 36 characters is the length of a hyphenated UUID.
  EXPECT_EQ(id->size(), 36u);
  Presentation p = get(*id);
  EXPECT_EQ(p.payload, R"({"a":{"y":true,"z":null},"b":1.0,"slides":[{"lines":["a","b"],"notes":"n"}]})");
  EXPECT_FALSE(p.folder_id);
  EXPECT_EQ(p.created_at, p.updated_at);
}

TEST_F(Presentations, SaveOfAnExistingSermonKeepsOrMovesItsFolder) {
  add("s", "sermon", "Old title", "f1");
  auto kept = save_presentation(db(), "sermon", "New title", std::string("s"), std::string("t"), std::nullopt,
                                Json::object());
  ASSERT_TRUE(kept) << kept.error().message;
  EXPECT_EQ(*kept, "s");
  Presentation p = get("s");
  EXPECT_EQ(p.title, "New title");
  EXPECT_EQ(p.theme_id, "t");
  EXPECT_EQ(p.folder_id, "f1");
  EXPECT_EQ(p.created_at, kPast);
  // updated_at is compared as text, which orders RFC 3339 strings of the same form by time.
  EXPECT_GT(p.updated_at, kPast);

  ASSERT_TRUE(save_presentation(db(), "sermon", "New title", std::string("s"), std::nullopt, std::string("f2"),
                                Json::object()));
  p = get("s");
  EXPECT_EQ(p.folder_id, "f2");
  // Passing no theme clears the one set by the previous save.
  EXPECT_FALSE(p.theme_id);
  EXPECT_EQ(p.created_at, kPast);

  // A given id without a row is a new presentation under that id.
  ASSERT_TRUE(save_presentation(db(), "announcement", "A", std::string("fresh"), std::nullopt, std::nullopt,
                                Json::object()));
  EXPECT_EQ(get("fresh").created_at, get("fresh").updated_at);
}

TEST_F(Presentations, SaveOverAnUnreadableRowStartsItAfresh) {
  ASSERT_TRUE(execute(db(), "INSERT INTO presentations (id, type, title, folder_id, payload, created_at, updated_at) "
                            "VALUES ('s', 'sermon', 'T', 'f1', '{}', X'00', 'u')"));
  ASSERT_TRUE(save_presentation(db(), "sermon", "T2", std::string("s"), std::nullopt, std::nullopt, Json::object()));
  Presentation p = get("s");
  EXPECT_FALSE(p.folder_id);
  EXPECT_EQ(p.created_at, p.updated_at);
}

TEST_F(Presentations, ListsByTypeAndFolderOrderedByTitle) {
  add("1", "sermon", "Zeal", std::nullopt);
  add("2", "sermon", "Advent", "f1");
  add("3", "sermon", "Mercy", "f1");
  add("4", "sermon", "Grace", std::nullopt);
  // Nested sits in f1-child, which the f1 filter must not match, because folder ids are compared
  // exactly.
  add("5", "sermon", "Nested", "f1-child");
  add("6", "announcement", "Picnic", std::nullopt);
  add("7", "announcement", "Choir", "f1");
  struct Case {
    std::string type;
    FolderFilter filter;
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases = {
      {"sermon", FolderFilter::top_level(), {"Grace", "Zeal"}},
      {"sermon", FolderFilter::folder("f1"), {"Advent", "Mercy"}},
      {"sermon", FolderFilter::folder("none"), {}},
      {"sermon", FolderFilter::any(), {"Advent", "Grace", "Mercy", "Nested", "Zeal"}},
      {"announcement", FolderFilter::any(), {"Choir", "Picnic"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.filter.folder_id);
    EXPECT_EQ(titles(list_presentations(db(), c.type, c.filter)), c.titles);
  }
}

TEST_F(Presentations, SermonSearchMatchesTheQueryLiterally) {
  add("1", "sermon", "100% Grace", std::nullopt);
  add("2", "sermon", "1000 Days", std::nullopt);
  add("3", "sermon", "snake_case faith", std::nullopt);
  add("4", "sermon", "Snakes and ladders", std::nullopt);
  add("5", "sermon", "Back\\slash", std::nullopt);
  // This announcement also contains 100% but must not show up, because the search covers sermons
  // only.
  add("6", "announcement", "100% Picnic", std::nullopt);
  struct Case {
    std::string query;
    std::vector<std::string> titles;
  };
  // The cases show that %, _ and backslash match literally, that surrounding white space is
  // trimmed and case is ignored, and that an all-space query, even one with U+3000, finds nothing.
  const std::vector<Case> cases = {
      {"100%", {"100% Grace"}},
      {"_", {"snake_case faith"}},
      {"\\", {"Back\\slash"}},
      {"  grace \t", {"100% Grace"}},
      {"SNAKE", {"Snakes and ladders", "snake_case faith"}},  // byte order of titles
      {"%", {"100% Grace"}},
      {"", {}},
      {" \u3000 ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(titles(search_sermons(db(), c.query)), c.titles);
  }
}

TEST_F(Presentations, FindByPayloadWantsAStringEqualToTheValue) {
  struct Case {
    std::string payload;
    bool found;
  };
  // Only a string equal to abc counts: a different case, a trailing space, a number, another key,
  // an array or bad JSON all miss.
  const std::vector<Case> cases = {
      {R"({"songId":"abc"})", true},
      {R"({"x":1, "songId" : "abc" })", true},
      {R"({"songId":"ABC"})", false},
      {R"({"songId":"abc "})", false},
      {R"({"songId":7})", false},
      {R"({"other":"abc"})", false},
      {R"(["songId","abc"])", false},
      {R"(not json)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    ASSERT_TRUE(execute(db(), "DELETE FROM presentations"));
    add("p", "song", "Song", std::nullopt, c.payload);
    // A media row with a matching payload checks that the type filter applies.
    add("m", "media", "Media", std::nullopt, R"({"songId":"abc"})");
    auto found = find_presentation_by_payload(db(), "song", "songId", "abc");
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(found->has_value(), c.found);
    if (c.found) {
      EXPECT_EQ((*found)->id, "p");
    }
  }
}

TEST_F(Presentations, FindByPayloadSkipsNonMatchesAndFailsOnABadRow) {
  add("a", "song", "A", std::nullopt, R"({"songId":"other"})");
  add("b", "song", "B", std::nullopt, R"({"songId":"abc"})");
  auto found = find_presentation_by_payload(db(), "song", "songId", "abc");
  ASSERT_TRUE(found && *found);
  EXPECT_EQ((*found)->id, "b");

  // Breaking the title of the non-matching row a still fails the whole lookup, because all rows
  // are read before any matching.
  ASSERT_TRUE(execute(db(), "UPDATE presentations SET title = X'00' WHERE id = 'a'"));
  auto failed = find_presentation_by_payload(db(), "song", "songId", "abc");
  ASSERT_FALSE(failed);
  // Index 2 is the place of the title column in SELECT *.
  EXPECT_EQ(failed.error().message, "Invalid column type Blob at index: 2, name: title");
}

TEST_F(Presentations, OrphanCleanupRemovesOnlyUnusedScripture) {
  add("used", "scripture", "John 3:16", std::nullopt);
  add("orphan", "scripture", "Psalm 23", std::nullopt);
  add("song", "song", "Song", std::nullopt);
  add("sermon", "sermon", "Sermon", std::nullopt);
  // Only the used presentation gets a schedule item, so orphan is the one scripture row to remove.
  ASSERT_TRUE(execute(db(), "INSERT INTO schedule_items (id, schedule_id, presentation_id, position) "
                            "VALUES ('i', 'any-schedule', 'used', 0)"));
  ASSERT_TRUE(remove_orphan_scripture_presentations(db()));
  // Non-scripture rows are kept even though nothing references them.
  for (const char* id : {"used", "song", "sermon"}) {
    auto p = get_presentation(db(), id);
    EXPECT_TRUE(p && *p) << id;
  }
  auto gone = get_presentation(db(), "orphan");
  ASSERT_TRUE(gone);
  EXPECT_FALSE(*gone);
}

}  // namespace
}  // namespace cr::db
