/*
 * Repository tests run against a store fixture's database. The helpers insert translations, and
 * insert verses into both bible_verses and bible_fts, because search matches the index and joins
 * back to the verse table. refs turns hits into "BOOK chapter:verse" strings. The search tests
 * cover operator-like text, case and accents, ranking, the 30-hit limit and snippets. They also
 * check the rowid-bounded statement against the same statement without bounds over interleaved
 * translations.
 */
#include "cr/db/repos/bibles.hpp"

#include <gtest/gtest.h>

#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {

class Bibles : public cr::testing::StoreTest {
 protected:
  // The name is the id plus " name"; license, versification and the bundled flag are fixed.
  void translation(const std::string& id, const std::string& language, std::optional<std::string> holder) {
    ASSERT_TRUE(execute(db(),
                        "INSERT INTO bible_translations (id, name, language, license, copyright_holder, "
                        "versification, is_bundled) VALUES (?1, ?1 || ' name', ?2, 'PD', ?3, 'kjv', 1)",
                        {id, language, holder}));
  }
  void verse(const std::string& tr, const std::string& book, int chapter, int verse, const std::string& text) {
    // The same verse goes into both tables so a search hit can join back to its verse.
    for (const char* table : {"bible_verses", "bible_fts"}) {
      ASSERT_TRUE(execute(db(),
                          std::string("INSERT INTO ") + table +
                              " (translation_id, book_id, chapter, verse, verse_text) VALUES (?1, ?2, ?3, ?4, ?5)",
                          {tr, book, chapter, verse, text}));
    }
  }
  // A failed search is reported and yields an empty list rather than stopping the test.
  std::vector<std::string> refs(std::string_view query_text, const std::string& tr = "WEB") {
    auto hits = search_verses(db(), tr, query_text);
    EXPECT_TRUE(hits) << query_text << ": " << hits.error().message;
    std::vector<std::string> out;
    if (hits)
      for (const auto& h : *hits) out.push_back(h.book_id + " " + std::to_string(h.chapter) + ":" + std::to_string(h.verse));
    return out;
  }
  // Three translations share JHN 11:35, so the translation filter is visible; PSA 23:1 holds and,
  // or, near and not as ordinary words.
  void seed_passages() {
    verse("WEB", "GEN", 1, 1, "In the beginning, God created the heavens and the earth.");
    verse("WEB", "JHN", 11, 35, "Jesus wept.");
    verse("WEB", "GAL", 5, 22, "But the fruit of the Spirit is love, joy, peace");
    verse("WEB", "MAT", 1, 20, "Joseph, son of David, don't be afraid");
    verse("WEB", "PSA", 23, 1, "Yahweh is my shepherd: I shall lack nothing. And or near not.");
    verse("RVR", "JHN", 11, 35, "Y lloró Jesús.");
    verse("RVR", "MAT", 1, 20, "José, hijo de David, no temas");
    verse("KJV", "JHN", 11, 35, "Jesus wept.");
  }
};

TEST_F(Bibles, TranslationsByLanguageThenIdWithTheirJson) {
  translation("WEB", "en", std::nullopt);
  translation("RVR", "es", "Public");
  translation("KJV", "en", std::nullopt);
  auto list = list_bible_translations(db());
  ASSERT_TRUE(list) << list.error().message;
  ASSERT_EQ(list->size(), 3u);
  // English before Spanish, and within English by id.
  EXPECT_EQ((*list)[0].id, "KJV");
  EXPECT_EQ((*list)[1].id, "WEB");
  EXPECT_EQ((*list)[2].id, "RVR");
  EXPECT_EQ(dump_json(bible_translation_to_json((*list)[2])),
            R"({"id":"RVR","name":"RVR name","language":"es","license":"PD","copyrightHolder":"Public",)"
            R"("versification":"kjv","isBundled":true})");
  EXPECT_EQ(bible_translation_to_json((*list)[0])["copyrightHolder"], nullptr);
}

TEST_F(Bibles, BooksOfOneTranslationInCanonicalOrder) {
  for (auto [tr, id, n] : std::vector<std::tuple<std::string, std::string, int>>{
           {"WEB", "EXO", 2}, {"WEB", "GEN", 1}, {"KJV", "GEN", 1}, {"WEB", "REV", 66}}) {
    ASSERT_TRUE(execute(db(),
                        "INSERT INTO bible_books (id, translation_id, name, abbr, book_number, chapter_count) "
                        "VALUES (?1, ?2, ?1, NULL, ?3, 40)",
                        {id, tr, n}));
  }
  auto books = list_bible_books(db(), "WEB");
  ASSERT_TRUE(books) << books.error().message;
  // KJV's GEN is left out, and the rest follow book_number 1, 2, 66 despite insertion order.
  ASSERT_EQ(books->size(), 3u);
  EXPECT_EQ((*books)[0].id, "GEN");
  EXPECT_EQ((*books)[2].id, "REV");
  EXPECT_EQ(dump_json(bible_book_to_json((*books)[1])),
            R"({"id":"EXO","translationId":"WEB","name":"EXO","bookNumber":2,"chapterCount":40})");
}

TEST_F(Bibles, PassageReadsAgreeForEveryBoundCombination) {
  for (int v = 1; v <= 5; ++v) verse("WEB", "JHN", 3, v, "v" + std::to_string(v));
  verse("WEB", "JHN", 4, 1, "next chapter");
  verse("KJV", "JHN", 3, 2, "other translation");
  struct Case {
    std::optional<std::int64_t> first, last;
    std::vector<std::int64_t> verses;
  };
  // Only chapter 3 of WEB may appear; a first above the last gives nothing, as does a first past
  // the end.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {1, 2, 3, 4, 5}},
      {3, std::nullopt, {3, 4, 5}},
      {std::nullopt, 2, {1, 2}},
      {2, 4, {2, 3, 4}},
      {4, 4, {4}},
      {4, 2, {}},
      {9, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // -1 marks a missing bound in the trace label only.
    SCOPED_TRACE(std::to_string(c.first.value_or(-1)) + ".." + std::to_string(c.last.value_or(-1)));
    auto a = list_passage_verses(db(), "WEB", "JHN", 3, c.first, c.last);
    auto b = list_verses_in_range(db(), "WEB", "JHN", 3, c.first, c.last);
    ASSERT_TRUE(a && b);
    std::vector<std::int64_t> got;
    for (const auto& v : *a) got.push_back(v.verse);
    EXPECT_EQ(got, c.verses);
    ASSERT_EQ(a->size(), b->size());
    // Both readers must agree verse by verse in every field, not only in count.
    for (std::size_t i = 0; i < a->size(); ++i)
      EXPECT_EQ(dump_json(bible_verse_to_json((*a)[i])), dump_json(bible_verse_to_json((*b)[i])));
  }
  auto one = list_passage_verses(db(), "WEB", "JHN", 3, 1, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(dump_json(bible_verse_to_json((*one)[0])),
            R"({"translationId":"WEB","bookId":"JHN","chapter":3,"verse":1,"text":"v1"})");
}

TEST_F(Bibles, AVerseNumberStoredAsTextFailsBothPassageReads) {
  // The positional insert puts 'sixteen' in the verse column; both readers must fail with the same
  // column-type error.
  ASSERT_TRUE(execute(db(), "INSERT INTO bible_verses VALUES ('WEB', 'JHN', 3, 'sixteen', 'x')"));
  auto a = list_passage_verses(db(), "WEB", "JHN", 3, std::nullopt, std::nullopt);
  auto b = list_verses_in_range(db(), "WEB", "JHN", 3, std::nullopt, std::nullopt);
  ASSERT_FALSE(a);
  ASSERT_FALSE(b);
  EXPECT_EQ(a.error().message, "Invalid column type Text at index: 3, name: verse");
  EXPECT_EQ(b.error().message, a.error().message);
}

TEST_F(Bibles, QueryTextBecomesQuotedPrefixTerms) {
  struct Case {
    std::string text;
    std::optional<std::string> fts;
  };
  // Stripped characters and white space of any kind leave nothing; apostrophes and colons split
  // words, while hyphens, full stops and operator words stay inside quotes.
  const std::vector<Case> cases = {
      {"", std::nullopt},
      {" \t\u00a0\u2003 ", std::nullopt},
      {"'\"()*:^%", std::nullopt},
      {"love", R"("love"*)"},
      {"  God   created ", R"("God"* "created"*)"},
      {"John 3:16", R"("John"* "3"* "16"*)"},
      {"don't", R"("don"* "t"*)"},
      {"love-joy", R"("love-joy"*)"},
      {"Jesus wept.", R"("Jesus"* "wept."*)"},
      {"AND", R"("AND"*)"},
      {"lloró\u3000Jesús", "\"lloró\"* \"Jesús\"*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(verse_search_query(c.text), c.fts);
  }
}

TEST_F(Bibles, SearchFindsWordsOfOneTranslationWhateverTheOperatorTypes) {
  seed_passages();
  struct Case {
    std::string text;
    std::string translation;
    std::vector<std::string> refs;
  };
  // Prefix matching lets "creat" find created. Case and accents are ignored both ways, so "Jose"
  // finds José and "José" finds Joseph. "love-joy" matches the words adjacent in that order, but
  // "joy-love" does not. Operator words are plain words, punctuation-only terms match nothing
  // without an error, every word must match, and an unknown translation gives nothing.
  const std::vector<Case> cases = {
      {"creat", "WEB", {"GEN 1:1"}},
      {"wept", "WEB", {"JHN 11:35"}},
      {"Jesus wept.", "WEB", {"JHN 11:35"}},
      {"jesus WEPT", "KJV", {"JHN 11:35"}},
      {"Jose", "RVR", {"MAT 1:20"}},
      {"llorо", "RVR", {}},  // Cyrillic o: another word
      {"lloro jesus", "RVR", {"JHN 11:35"}},
      {"José", "WEB", {"MAT 1:20"}},
      {"love-joy", "WEB", {"GAL 5:22"}},
      {"joy-love", "WEB", {}},
      {"don't", "WEB", {"MAT 1:20"}},
      {"AND", "WEB", {"GEN 1:1", "PSA 23:1"}},  // the shorter verse ranks first
      {"OR", "WEB", {"PSA 23:1"}},
      {"NEAR", "WEB", {"PSA 23:1"}},
      {"NOT", "WEB", {"PSA 23:1"}},
      {"shepherd AND", "WEB", {"PSA 23:1"}},
      {"Mt.", "WEB", {}},
      {"-", "WEB", {}},
      {"- .", "WEB", {}},
      {"a+b {x} [y] NEAR(", "WEB", {}},
      {"earth heavens", "WEB", {"GEN 1:1"}},
      {"earth wept", "WEB", {}},
      {"wept", "XXX", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + c.translation);
    EXPECT_EQ(refs(c.text, c.translation), c.refs);
  }
}

TEST_F(Bibles, SearchGivesThirtyBestFirstWithSnippets) {
  // Forty psalm verses each contain light once, more than the 30 allowed.
  for (int v = 1; v <= 40; ++v)
    verse("WEB", "PSA", 119, v, "Your word is a lamp to my feet, and a light for my path, verse " + std::to_string(v));
  // Three lights in a short verse rank first; the KJV copy with four must not appear.
  verse("WEB", "JHN", 1, 5, "light light light");
  verse("KJV", "JHN", 1, 5, "light light light light");
  auto hits = search_verses(db(), "WEB", "ligh");
  ASSERT_TRUE(hits) << hits.error().message;
  ASSERT_EQ(hits->size(), 30u);
  const VerseSearchHit& best = (*hits)[0];
  EXPECT_EQ(best.book_id, "JHN");
  EXPECT_EQ(dump_json(verse_search_hit_to_json(best)),
            "{\"translationId\":\"WEB\",\"bookId\":\"JHN\",\"chapter\":1,\"verse\":5,\"text\":\"light light light\","
            "\"snippet\":\"\xC2\xABlight\xC2\xBB \xC2\xABlight\xC2\xBB \xC2\xABlight\xC2\xBB\"}");
  for (const auto& h : *hits) EXPECT_EQ(h.translation_id, "WEB");
  // The second hit's verse is longer than the 12-token snippet, so it carries the cut marker.
  EXPECT_NE((*hits)[1].snippet.find("\xE2\x80\xA6"), std::string::npos) << (*hits)[1].snippet;
}

// The search without its rowid bounds: it ranks every translation's rows.
constexpr std::string_view kUnboundedSearchSql =
    "SELECT v.book_id, v.chapter, v.verse, v.verse_text,\n"
    "  snippet(bible_fts, 4, '\xC2\xAB', '\xC2\xBB', '\xE2\x80\xA6', 12) as snippet\n"
    "  from bible_fts\n"
    "  join bible_verses v on v.translation_id = bible_fts.translation_id\n"
    "    and v.book_id = bible_fts.book_id\n"
    "    and v.chapter = bible_fts.chapter\n"
    "    and v.verse = bible_fts.verse\n"
    "  where bible_fts match ?1\n"
    "    and bible_fts.translation_id = ?2\n"
    "  order by rank\n"
    "  limit ?3";

TEST_F(Bibles, SearchAnswersAsTheUnboundedStatementWhereverTranslationsLie) {
  // Three translations: two in runs, one scattered between and after them, and
  // repeated verses whose equal ranks fall back to row order.
  const std::vector<std::string> words = {"light", "lamp", "love", "life", "word", "the", "thee", "then", "a"};
  // n runs on across add calls, so every row gets a distinct verse number: WEB takes 0..59 and
  // 120..124 and KJV 60..119, putting KJV's rows between WEB's two runs.
  int n = 0;
  auto add = [&](const std::string& tr, int count) {
    for (int i = 0; i < count; ++i, ++n) {
      std::string text;
      // Texts of 3 to 9 words are drawn from the list by n, so ranks differ and some texts repeat.
      for (int w = 0; w < 3 + n % 7; ++w) text += (text.empty() ? "" : " ") + words[(n * 7 + w * w) % words.size()];
      verse(tr, "B" + std::to_string(n % 5), 1 + n / 40, n, text);
      // Every eleventh n also adds an RVR row with one fixed text, scattering RVR among the others
      // with equal ranks.
      if (n % 11 == 0) verse("RVR", "B" + std::to_string(n % 5), 1 + n / 40, n, "l\u00e1mpara the light");
    }
  };
  add("WEB", 60);
  add("KJV", 60);
  add("WEB", 5);
  // XXX has no rows, which exercises the 0..0 bounds.
  for (const char* tr : {"WEB", "KJV", "RVR", "XXX"}) {
    for (const char* text : {"l", "li", "light", "th", "the", "lamp", "a the", "love word", "lampara", "zz"}) {
      SCOPED_TRACE(std::string(text) + " in " + tr);
      auto fts = verse_search_query(text);
      ASSERT_TRUE(fts);
      // Same parameters as search_verses: prefix terms, translation and a limit of 30.
      auto st = query(db(), kUnboundedSearchSql, {*fts, std::string(tr), std::int64_t{30}});
      ASSERT_TRUE(st) << st.error().message;
      auto plain = collect_rows<VerseSearchHit>(*st, [&](const Row& row) { return next_verse_search_hit_row(row, tr); });
      auto hits = search_verses(db(), tr, text);
      ASSERT_TRUE(plain && hits);
      std::vector<std::string> want, got;
      for (const auto& h : *plain) want.push_back(dump_json(verse_search_hit_to_json(h)));
      for (const auto& h : *hits) got.push_back(dump_json(verse_search_hit_to_json(h)));
      // Hit lists must match in the same order, compared as full JSON including snippets.
      EXPECT_EQ(got, want);
    }
  }
  // WEB has 65 rows, so a common word reaches the limit.
  EXPECT_EQ(search_verses(db(), "WEB", "the")->size(), 30u);
}

TEST_F(Bibles, TextWithoutWordsRunsNoStatement) {
  // With the search table gone, any statement that reached it would fail; texts without words
  // still succeed.
  ASSERT_TRUE(execute(db(), "DROP TABLE bible_fts"));
  for (const char* text : {"", "   ", "'\"()*:^%"}) {
    auto hits = search_verses(db(), "WEB", text);
    ASSERT_TRUE(hits) << text;
    EXPECT_TRUE(hits->empty());
  }
  auto failed = search_verses(db(), "WEB", "word");
  ASSERT_FALSE(failed);
  // A real word does run the statement, and the database error comes back unchanged.
  EXPECT_EQ(failed.error().message, "no such table: bible_fts");
}

}  // namespace
}  // namespace cr::db
