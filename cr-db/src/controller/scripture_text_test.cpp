/*
 * Unit tests for the scripture text helpers: superscript verse numbers, greedy chunking of verse
 * lines under kChunkBudget, word splitting of over-long verses, the completeness of the book-name
 * table, which translations get localized names, and the long and short reference forms. Chunk
 * cases are written as line sizes in characters, and text_for_line builds verse texts of exactly
 * those sizes, so each case reads as arithmetic against the budget.
 */
#include "cr/db/controller/scripture_text.hpp"

#include <gtest/gtest.h>

#include <set>

#include "controller/book_names.hpp"
#include "cr/common/unicode.hpp"

namespace cr::db {
namespace {

// A verse text whose verse line (number, space, text) has `line_size` characters.
std::string text_for_line(std::int64_t number, std::size_t line_size) {
  // Subtracts the superscript number's width and the separating space; verse 1 with a line of 120
  // gets 118 'x' characters.
  return std::string(line_size - count_scalar_values(superscript_number(number)) - 1, 'x');
}

TEST(VerseLine, UsesSuperscriptDigits) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "\u2070"},
      {1, "\u00B9"},
      {23, "\u00B2\u00B3"},
      {4567, "\u2074\u2075\u2076\u2077"},
      {89, "\u2078\u2079"},
      {-12, "-\u00B9\u00B2"},
  };
  for (const auto& [n, want] : cases) EXPECT_EQ(superscript_number(n), want) << n;
  EXPECT_EQ(format_verse_line("In the beginning", 1), "\u00B9 In the beginning");
}

struct ChunkCase {
  const char* name;
  std::vector<std::size_t> line_sizes;  // verse i+1 has a line of this many characters
  std::vector<std::pair<std::int64_t, std::int64_t>> want;  // first and last verse per chunk
};

TEST(ChunkVersesAuto, PacksWholeLinesWithinTheBudget) {
  // Each line costs its size plus one: 120 takes 121, and 121 + 101 exceeds 220, so verse 2 opens
  // a new chunk where 31 more fits. Five lines of 50 cost 51 each; four make 204 and a fifth would
  // reach 255. A 220-character line is not over the budget, so it is packed normally and alone
  // fills its chunk.
  const std::vector<ChunkCase> cases = {
      {"nothing", {}, {}},
      {"first line alone when the second does not fit", {120, 100, 30}, {{1, 1}, {2, 3}}},
      {"exactly the budget", {100, 118}, {{1, 2}}},
      {"one over the budget", {100, 119}, {{1, 1}, {2, 2}}},
      {"a first line of 220 stands alone", {220, 5}, {{1, 1}, {2, 2}}},
      {"many short lines", {50, 50, 50, 50, 50}, {{1, 4}, {5, 5}}},
  };
  for (const ChunkCase& c : cases) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < c.line_sizes.size(); ++i)
      texts.push_back(text_for_line(static_cast<std::int64_t>(i + 1), c.line_sizes[i]));
    std::vector<VerseRef> verses;
    for (std::size_t i = 0; i < texts.size(); ++i) verses.push_back({texts[i], static_cast<std::int64_t>(i + 1)});
    auto chunks = chunk_verses_auto(verses);
    std::vector<std::pair<std::int64_t, std::int64_t>> got;
    std::size_t lines = 0;
    for (const auto& ch : chunks) {
      got.emplace_back(ch.first_verse, ch.last_verse);
      lines += ch.lines.size();
    }
    EXPECT_EQ(got, c.want) << c.name;
    // The line total checks that no verse is dropped or repeated across chunks.
    EXPECT_EQ(lines, c.line_sizes.size()) << c.name;
  }
}

TEST(ChunkVersesAuto, CountsCharactersNotBytes) {
  // 150 two-byte letters: 300 bytes but a line of 154 characters, which fits.
  std::string text;
  // Each é is one scalar value but two bytes in UTF-8; counting bytes would treat the line as
  // over-long and split it away from verse 13.
  for (int i = 0; i < 150; ++i) text += "\u00E9";
  std::vector<VerseRef> verses = {{text, 12}, {"short", 13}};
  auto chunks = chunk_verses_auto(verses);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].lines[0], "\u00B9\u00B2 " + text);
}

TEST(ChunkVersesAuto, SplitsALongVerseIntoWordPieces) {
  // A 300-character verse line of 5-letter words joined by no-break spaces and tabs.
  std::string text;
  std::vector<std::string> seps = {" ", "\u00A0", "\t"};
  // Five-letter words with one-character separators give 6k - 1 characters; the loop stops at 50
  // words and 299 characters, so with its number and space the line is over the budget.
  for (int i = 0; count_scalar_values(text) < 296; ++i) {
    if (i) text += seps[static_cast<std::size_t>(i) % seps.size()];
    text += "abcde";
  }
  std::vector<VerseRef> verses = {{"before", 6}, {text, 7}, {"after", 8}};
  auto chunks = chunk_verses_auto(verses);
  // Expected chunks: verse 6, two pieces of verse 7, verse 8. With a piece budget of 218, 36 words
  // take 215 characters and a 37th would need 221, so the pieces hold 36 and 14 words.
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].lines, std::vector<std::string>{"\u2076 before"});
  for (std::size_t i = 1; i <= 2; ++i) {
    ASSERT_EQ(chunks[i].lines.size(), 1u);
    const std::string& line = chunks[i].lines[0];
    EXPECT_EQ(line.rfind("\u2077 ", 0), 0u) << line;
    EXPECT_LE(count_scalar_values(line), kChunkBudget) << line;
    EXPECT_EQ(line.find('\t'), std::string::npos);
    EXPECT_EQ(line.find("\u00A0"), std::string::npos);
    EXPECT_EQ(chunks[i].first_verse, 7);
    EXPECT_EQ(chunks[i].last_verse, 7);
  }
  // Greedy packing: the first piece holds as many words as the budget allows.
  EXPECT_GT(count_scalar_values(chunks[1].lines[0]) + 6, kChunkBudget);
  EXPECT_EQ(chunks[3].lines, std::vector<std::string>{"\u2078 after"});
}

TEST(ChunkVersesAuto, LongVerseEdgeCases) {
  // A single word longer than a piece stays whole.
  std::string word(400, 'w');
  std::vector<VerseRef> one = {{word, 1}};
  auto chunks = chunk_verses_auto(one);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].lines[0], "\u00B9 " + word);

  // A verse of white space only, long enough to split, gives one empty piece.
  std::string blanks(300, ' ');
  std::vector<VerseRef> empty = {{blanks, 2}};
  chunks = chunk_verses_auto(empty);
  ASSERT_EQ(chunks.size(), 1u);
  // The piece is empty, so the line is the number followed by one space.
  EXPECT_EQ(chunks[0].lines[0], "\u00B2 ");

  // 221 characters is split; 220 is packed like any other line.
  std::string t221 = text_for_line(3, 221);
  // Spaces at every eleventh position make ten-letter words; the 219-character text cannot fit one
  // 218-character piece, so it splits in two.
  for (std::size_t i = 10; i < t221.size(); i += 11) t221[i] = ' ';
  std::vector<VerseRef> split = {{t221, 3}};
  EXPECT_EQ(chunk_verses_auto(split).size(), 2u);
}

TEST(BookNames, TablesAreCompleteAndDistinct) {
  std::set<std::string_view> codes;
  for (const BookNames& b : kBookNames) {
    // Every code has three characters, and exactly 66 distinct codes are expected.
    EXPECT_EQ(b.code.size(), 3u);
    EXPECT_FALSE(b.english.empty());
    EXPECT_FALSE(b.localized.empty());
    EXPECT_FALSE(b.short_name.empty());
    codes.insert(b.code);
  }
  EXPECT_EQ(codes.size(), 66u);
}

TEST(BookNames, LocalizedOnlyForTwoTranslations) {
  for (const char* id : {"ADB1905", "OASD"}) {
    const BookNameMap* m = localized_book_names(id);
    ASSERT_NE(m, nullptr) << id;
    EXPECT_EQ(m->size(), 66u);
    // Each localized map holds all 66 codes; PSA is spot-checked.
    EXPECT_EQ(m->at("PSA"), "Awit");
  }
  // Both ids share the one static map, so the pointers are equal.
  EXPECT_EQ(localized_book_names("ADB1905"), localized_book_names("OASD"));
  // Lowercase and empty ids get no map, because the id comparison is exact.
  for (const char* id : {"WEB", "KJV", "adb1905", ""}) EXPECT_EQ(localized_book_names(id), nullptr) << id;
}

struct RefCase {
  PassageRef ref;
  const char* translation;
  const char* long_text;
  const char* short_text;
};

TEST(References, LongAndShortForms) {
  // Cases cover ranges, a repeated last verse, missing bounds, short names from the table,
  // localized names used for both forms, an unknown code kept as is, and a lowercase unknown code
  // whose short form is capitalised.
  const std::vector<RefCase> cases = {
      {{"JHN", 3, 16, 18}, "WEB", "John 3:16-18", "Jn 3:16-18"},
      {{"JHN", 3, 16, 16}, "WEB", "John 3:16", "Jn 3:16"},
      {{"JHN", 3, 16, std::nullopt}, "WEB", "John 3:16", "Jn 3:16"},
      {{"JHN", 3, std::nullopt, 18}, "WEB", "John 3", "Jn 3"},
      {{"1CO", 13, 4, 7}, "KJV", "1 Corinthians 13:4-7", "1co 13:4-7"},
      {{"SNG", 2, 1, 3}, "KJV", "Song of Solomon 2:1-3", "Sos 2:1-3"},
      {{"PSA", 23, 1, std::nullopt}, "OASD", "Awit 23:1", "Awit 23:1"},
      {{"1KI", 1, std::nullopt, std::nullopt}, "ADB1905", "1 mga Hari 1", "1 mga Hari 1"},
      {{"XYZ", 1, 2, 3}, "WEB", "XYZ 1:2-3", "XYZ 1:2-3"},
      {{"abc", 1, std::nullopt, std::nullopt}, "WEB", "abc 1", "Abc 1"},
  };
  for (const RefCase& c : cases) {
    const BookNameMap* m = localized_book_names(c.translation);
    EXPECT_EQ(reference_text(c.ref, m), c.long_text);
    EXPECT_EQ(short_reference_text(c.ref, m), c.short_text);
    // book_display_name is expected to match the long form in every case.
    EXPECT_EQ(book_display_name(c.ref, m), c.long_text);
  }
}

}  // namespace
}  // namespace cr::db
