// The bible commands on a real store holding a few verses of two translations.
#include <gtest/gtest.h>

#include "testing/engine_commands.hpp"

namespace cr::testing {
namespace {

// Seeds three translations and four book rows, with John inserted before Genesis so that the order
// must come from book_number. Verses are seeded for WEB and KJV only, which leaves RV1909 with
// none.
class BibleCommands : public EngineCommandTest {
 protected:
  void SetUp() override {
    EngineCommandTest::SetUp();
    run_sql(R"(
      INSERT INTO bible_translations (id, name, language, license, copyright_holder, versification, is_bundled)
      VALUES ('WEB', 'World English Bible', 'en', 'Public Domain', NULL, 'NRSVA', 1),
             ('RV1909', 'Reina-Valera 1909', 'es', 'Public Domain', NULL, 'KJV', 1),
             ('KJV', 'King James Version', 'en', 'Public Domain', 'Crown', 'KJV', 0);
      INSERT INTO bible_books (id, translation_id, name, abbr, book_number, chapter_count)
      VALUES ('JHN', 'WEB', 'John', 'Jn', 43, 21), ('GEN', 'WEB', 'Genesis', 'Gen', 1, 50),
             ('GAL', 'WEB', 'Galatians', 'Gal', 48, 6), ('JHN', 'KJV', 'John', 'Jn', 43, 21);
    )");
    verse("WEB", "JHN", 3, 14, "As Moses lifted up the serpent in the wilderness,");
    verse("WEB", "JHN", 3, 15, "that whoever believes in him should not perish, but have eternal life.");
    verse("WEB", "JHN", 3, 16, "For God so loved the world, that he gave his one and only Son.");
    verse("WEB", "JHN", 3, 17, "For God didn't send his Son into the world to judge the world.");
    verse("WEB", "JHN", 3, 18, "He who believes in him is not judged.");
    verse("WEB", "JHN", 11, 35, "Jesus wept.");
    verse("WEB", "GAL", 5, 22, "But the fruit of the Spirit is love, joy, peace, patience, kindness,");
    // No bible_books row exists for 1JN, yet the search test expects this verse as a hit.
    verse("WEB", "1JN", 4, 8, "He who doesn't love doesn't know God, for God is love.");
    verse("KJV", "JHN", 11, 35, "Jesus wept.");
  }

  // Writes the verse into both bible_verses and bible_fts, so passage reads and full-text search
  // see the same row. An ASSERT failure here returns from this helper only and still fails the
  // test.
  void verse(const std::string& tr, const std::string& book, int chapter, int number, const std::string& text) {
    auto guard = engine->lock();
    for (const char* table : {"bible_verses", "bible_fts"}) {
      auto r = db::execute(guard.controller().db(),
                           std::string("INSERT INTO ") + table +
                               " (translation_id, book_id, chapter, verse, verse_text) VALUES (?1, ?2, ?3, ?4, ?5)",
                           {tr, book, chapter, number, text});
      ASSERT_TRUE(r) << r.error().message;
    }
  }

  // The verse numbers of an answer list, joined by commas; or the error.
  std::string verse_numbers(std::string name, std::string_view args) {
    auto r = call(std::move(name), args);
    if (!r) return "error: " + r.error();
    std::string out;
    // Appends each verse number with commas, so John 3 of WEB reads "14,15,16,17,18".
    for (const Json& v : *r) out += (out.empty() ? "" : ",") + std::to_string(v.at("verse").get<std::int64_t>());
    return out;
  }
};

TEST_F(BibleCommands, ListSortsByLanguageThenIdAndBooksComeInCanonOrder) {
  EXPECT_EQ(answer("bibles:list", "{}"),
            R"([{"id":"KJV","name":"King James Version","language":"en","license":"Public Domain",)"
            R"("copyrightHolder":"Crown","versification":"KJV","isBundled":false},)"
            R"({"id":"WEB","name":"World English Bible","language":"en","license":"Public Domain",)"
            R"("copyrightHolder":null,"versification":"NRSVA","isBundled":true},)"
            R"({"id":"RV1909","name":"Reina-Valera 1909","language":"es","license":"Public Domain",)"
            R"("copyrightHolder":null,"versification":"KJV","isBundled":true}])");
  EXPECT_EQ(answer("bibles:books", R"({"translationId":"WEB"})"),
            R"([{"id":"GEN","translationId":"WEB","name":"Genesis","bookNumber":1,"chapterCount":50},)"
            R"({"id":"JHN","translationId":"WEB","name":"John","bookNumber":43,"chapterCount":21},)"
            R"({"id":"GAL","translationId":"WEB","name":"Galatians","bookNumber":48,"chapterCount":6}])");
  EXPECT_EQ(answer("bibles:books", R"({"translationId":"NONE"})"), "[]");
  EXPECT_EQ(answer("bibles:books", "{}").rfind("error: argument `translationId` of command `bibles:books`", 0), 0u);
}

// Each case adds its bounds to John 3 of WEB, whose seeded verses are 14 to 18.
TEST_F(BibleCommands, PassageKeepsWithinItsBounds) {
  struct Case {
    const char* bounds;
    const char* verses;
  };
  // Reversed bounds (20 to 5) are not swapped and yield nothing. Bounds from -3 to the largest
  // int64 cover the whole chapter.
  const Case cases[] = {
      {R"("verseStart":16,"verseEnd":16)", "16"},
      {R"("verseStart":null,"verseEnd":null)", "14,15,16,17,18"},
      {R"("verseStart":20,"verseEnd":5)", ""},
      {R"("verseStart":16)", "16,17,18"},
      {R"("verseEnd":15)", "14,15"},
      {R"("verseStart":-3,"verseEnd":9223372036854775807)", "14,15,16,17,18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bounds);
    EXPECT_EQ(verse_numbers("bibles:passage",
                            std::string(R"({"translationId":"WEB","bookId":"JHN","chapter":3,)") + c.bounds + "}"),
              c.verses);
  }
  EXPECT_EQ(answer("bibles:passage", R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":16,"verseEnd":16})"),
            R"([{"translationId":"WEB","bookId":"JHN","chapter":3,"verse":16,)"
            R"("text":"For God so loved the world, that he gave his one and only Son."}])");
  // A chapter with no verses and an unknown translation both answer an empty list, not an error.
  EXPECT_EQ(answer("bibles:passage", R"({"translationId":"WEB","bookId":"JHN","chapter":0})"), "[]");
  EXPECT_EQ(answer("bibles:passage", R"({"translationId":"XX","bookId":"JHN","chapter":3})"), "[]");
}

TEST_F(BibleCommands, PassageRefusesBadNumbersNamingTheKey) {
  struct Case {
    const char* args;
    const char* key;
  };
  // Each refusal starts with the offending key. 9223372036854775808 is one past the int64 maximum,
  // and 1e1 is refused even though it is whole. With bookId missing the error names bookId,
  // because bookId is read before chapter.
  const Case cases[] = {
      {R"({"translationId":"WEB","bookId":"JHN","chapter":1.5})", "chapter"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":"3"})", "chapter"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":null})", "chapter"},
      {R"({"translationId":"WEB","bookId":"JHN"})", "chapter"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":9223372036854775808})", "chapter"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseStart":"16"})", "verseStart"},
      {R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verseEnd":1e1})", "verseEnd"},
      {R"({"translationId":"WEB","chapter":3})", "bookId"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = call("bibles:passage", c.args);
    ASSERT_FALSE(r);
    // rfind(prefix, 0) == 0 checks that the error begins with the prefix.
    EXPECT_EQ(r.error().rfind(std::string("argument `") + c.key + "` of command `bibles:passage`", 0), 0u)
        << r.error();
  }
}

TEST_F(BibleCommands, SearchAnswersAnyTextWithMarkedSnippets) {
  struct Case {
    const char* q;
    const char* translation;
    std::vector<std::string> refs;  // book chapter:verse of every hit, in any order
  };
  // Operator words, an unclosed quote, bare punctuation and blank queries must answer an empty
  // list, never an error. RV1909 has no verses yet, and NONE has no translation.
  const Case cases[] = {
      {"love", "WEB", {"GAL 5:22", "1JN 4:8", "JHN 3:16"}},
      {"God's love", "WEB", {"JHN 3:16"}},  // God* s* love*: "so loved"
      {"Jesus wept.", "WEB", {"JHN 11:35"}},
      {"Jesus wept.", "KJV", {"JHN 11:35"}},
      {"love-joy", "WEB", {"GAL 5:22"}},
      {"LOVED", "WEB", {"JHN 3:16"}},
      {"AND OR NOT NEAR(", "WEB", {}},
      {"\"unclosed", "WEB", {}},
      {"", "WEB", {}},
      {"   ", "WEB", {}},
      {"'\"()*:^%", "WEB", {}},
      {"love", "RV1909", {}},
      {"love", "NONE", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    SCOPED_TRACE(c.translation);
    // The request is built through Json and dump_json, so queries holding quotes and backslashes
    // are escaped properly.
    auto r = call("bibles:search", dump_json(Json{{"translationId", c.translation}, {"q", c.q}}));
    ASSERT_TRUE(r) << r.error();
    std::vector<std::string> refs;
    for (const Json& hit : *r) {
      EXPECT_EQ(hit.at("translationId"), c.translation);
      // Every snippet must hold both mark characters that surround the matched words, as in "Jesus
      // «wept»." below.
      EXPECT_NE(hit.at("snippet").get<std::string>().find("\xC2\xAB"), std::string::npos) << hit.dump();
      EXPECT_NE(hit.at("snippet").get<std::string>().find("\xC2\xBB"), std::string::npos) << hit.dump();
      refs.push_back(hit.at("bookId").get<std::string>() + " " + std::to_string(hit.at("chapter").get<int>()) +
                     ":" + std::to_string(hit.at("verse").get<int>()));
    }
    // Both lists are sorted because the order of hits is not fixed.
    std::sort(refs.begin(), refs.end());
    std::vector<std::string> expected = c.refs;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(refs, expected);
  }
  EXPECT_EQ(answer("bibles:search", R"({"translationId":"WEB","q":"wept"})"),
            R"([{"translationId":"WEB","bookId":"JHN","chapter":11,"verse":35,"text":"Jesus wept.",)"
            R"("snippet":"Jesus «wept»."}])");
}

TEST_F(BibleCommands, SearchAnswersAtMostThirtyHits) {
  // Forty-five matching verses are added, so a count of exactly 30 shows the answer is cut off
  // rather than short of matches.
  for (int v = 1; v <= 45; ++v) verse("RV1909", "PSA", 119, v, "amor " + std::to_string(v));
  auto r = call("bibles:search", R"({"translationId":"RV1909","q":"amor"})");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->size(), 30u);
}

}  // namespace
}  // namespace cr::testing
