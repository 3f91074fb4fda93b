// Checks the seeds that the build generates into its resources folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cr/common/json.hpp"
#include "cr/db/statement.hpp"
#include "testing/build_paths.hpp"

namespace cr::db {
namespace {
namespace fs = std::filesystem;

// All seed paths are resolved under the resources folder of the build directory.
const fs::path kResources = testing::build_dir() / "resources";

// Expected book ids in book_number order, 66 in all; each translation's books must match this list
// exactly, in order.
const std::vector<std::string> kBookCodes = {
    "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI", "2KI", "1CH", "2CH",
    "EZR", "NEH", "EST", "JOB", "PSA", "PRO", "ECC", "SNG", "ISA", "JER", "LAM", "EZK", "DAN", "HOS",
    "JOL", "AMO", "OBA", "JON", "MIC", "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK",
    "JHN", "ACT", "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI", "TIT",
    "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV"};

// Fixture that opens the generated bible database for each test and closes it afterwards. Its
// helpers record a failure instead of aborting, so a test keeps checking after one bad query.
class BibleSeedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file: URI with mode=ro opens the database read-only; SQLITE_OPEN_URI is what makes
    // sqlite treat the string as a URI rather than a plain file name.
    auto uri = "file:" + (kResources / "bible-seed" / "bibles.db").string() + "?mode=ro";
    ASSERT_EQ(sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  // Runs even when the open in SetUp failed, so whatever handle sqlite handed back is released.
  void TearDown() override { sqlite3_close(db_); }

  // Runs a query whose first column holds one integer, such as count(*) or sum(...), and returns
  // it. A query that fails to prepare gives -1, which then fails the caller's comparison.
  std::int64_t count(const std::string& sql, const std::vector<SqlValue>& params = {}) {
    auto st = query(db_, sql, params);
    EXPECT_TRUE(st) << st.error().message;
    if (!st) return -1;
    auto more = st->step();
    // An aggregate query always yields one row, so getting no row is recorded as a failure.
    EXPECT_TRUE(more && *more);
    return st->row().i64(0).value();
  }
  // Returns the first column of every row as text, in query order. A failed query or row read
  // gives an empty list after recording the failure.
  std::vector<std::string> texts(const std::string& sql, const std::vector<SqlValue>& params = {}) {
    auto st = query(db_, sql, params);
    EXPECT_TRUE(st) << st.error().message;
    if (!st) return {};
    auto rows = collect_rows<std::string>(*st, [](const Row& r) { return r.text(0); });
    EXPECT_TRUE(rows);
    return rows ? *rows : std::vector<std::string>{};
  }

  sqlite3* db_ = nullptr;
};

TEST_F(BibleSeedFile, HoldsThreeBundledPublicDomainTranslations) {
  // ORDER BY id makes the comparison independent of insertion order.
  EXPECT_EQ(texts("SELECT id FROM bible_translations ORDER BY id"),
            (std::vector<std::string>{"KJV", "RV1909", "WEB"}));
  // All three rows must be bundled and public domain, have a non-empty name and versification, and
  // use one of the two languages; a row missing any of these drops the count below 3.
  EXPECT_EQ(count("SELECT count(*) FROM bible_translations WHERE license = 'Public Domain' AND is_bundled = 1 "
                  "AND name <> '' AND language IN ('en', 'es') AND versification <> ''"),
            3);
}

TEST_F(BibleSeedFile, EveryTranslationHasTheSixtySixBooksInCanonicalOrder) {
  // SCOPED_TRACE tags each failure with the translation being checked.
  for (const char* t : {"WEB", "KJV", "RV1909"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(texts("SELECT id FROM bible_books WHERE translation_id = ?1 ORDER BY book_number", {t}), kBookCodes);
    EXPECT_EQ(count("SELECT count(*) FROM bible_books WHERE translation_id = ?1 AND book_number BETWEEN 1 AND 66", {t}),
              66);
    // Total of the per-book chapter counts over all 66 books of the translation.
    EXPECT_EQ(count("SELECT sum(chapter_count) FROM bible_books WHERE translation_id = ?1", {t}), 1189);
    // Every book's chapter count matches its verses.
    EXPECT_EQ(count("SELECT count(*) FROM bible_books b WHERE translation_id = ?1 AND chapter_count <> "
                    "(SELECT max(chapter) FROM bible_verses v WHERE v.translation_id = b.translation_id "
                    "AND v.book_id = b.id)",
                    {t}),
              0);
  }
}

TEST_F(BibleSeedFile, VerseCountsAreThoseOfTheWholeCanon) {
  // KJV must match exactly; WEB and RV1909 only need to fall within 31050 to 31110 verses.
  EXPECT_EQ(count("SELECT count(*) FROM bible_verses WHERE translation_id = 'KJV'"), 31102);
  for (const char* t : {"WEB", "RV1909"}) {
    auto n = count("SELECT count(*) FROM bible_verses WHERE translation_id = ?1", {t});
    EXPECT_GE(n, 31050) << t;
    EXPECT_LE(n, 31110) << t;
  }
  // Chapter and verse numbers start at 1 in every translation.
  EXPECT_EQ(count("SELECT count(*) FROM bible_verses WHERE chapter < 1 OR verse < 1"), 0);
}

TEST_F(BibleSeedFile, VerseTextsAreFreeOfMarkupNotesAndHeadings) {
  // Any match fails: empty text, a <, > or & left from markup, a pilcrow, leading or trailing
  // spaces (trim strips spaces only), or two spaces in a row.
  EXPECT_EQ(count("SELECT count(*) FROM bible_verses WHERE verse_text = '' OR verse_text GLOB '*[<>&]*' "
                  "OR verse_text GLOB '*¶*' OR verse_text <> trim(verse_text) OR verse_text GLOB '*  *'"),
            0);
  // One expected verse per case, each chosen where the source carries the material named in the
  // comment above it, so the exact text shows it was removed.
  struct Case {
    const char* translation;
    const char* book;
    int chapter;
    int verse;
    const char* text;
  };
  const Case cases[] = {
      // Strong's numbers and a supplied word in italics.
      {"KJV", "JHN", 3, 16,
       "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should "
       "not perish, but have everlasting life."},
      // Footnotes set flush between words.
      {"WEB", "GEN", 1, 1, "In the beginning, God created the heavens and the earth."},
      {"WEB", "GEN", 4, 1,
       "The man knew Eve his wife. She conceived, and gave birth to Cain, and said, “I have gotten a man with "
       "Yahweh’s help.”"},
      // A psalm title and poetry lines.
      {"WEB", "PSA", 3, 1, "Yahweh, how my adversaries have increased! Many are those who rise up against me."},
      // A closing subscription after the last verse.
      {"KJV", "ROM", 16, 27, "To God only wise, be glory through Jesus Christ for ever. Amen."},
      {"RV1909", "GEN", 1, 1, "EN el principio crió Dios los cielos y la tierra."},
  };
  // Each lookup must return exactly one row with exactly this text, so a missing or duplicated
  // verse also fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.translation) + " " + c.book);
    EXPECT_EQ(texts("SELECT verse_text FROM bible_verses WHERE translation_id = ?1 AND book_id = ?2 "
                    "AND chapter = ?3 AND verse = ?4",
                    {c.translation, c.book, c.chapter, c.verse}),
              std::vector<std::string>{c.text});
  }
}

TEST_F(BibleSeedFile, FullTextRowsMirrorTheVerses) {
  // EXCEPT leaves the verse rows that have no identical row in the full-text table.
  const char* only_in_verses =
      "SELECT translation_id, book_id, chapter, verse, verse_text FROM bible_verses EXCEPT "
      "SELECT translation_id, book_id, chapter, verse, verse_text FROM bible_fts";
  // Zero means every verse row has an identical full-text row. Given distinct verse rows, the
  // equal totals checked next leave no room for full-text rows without a verse.
  EXPECT_EQ(count(std::string("SELECT count(*) FROM (") + only_in_verses + ")"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM bible_fts"), count("SELECT count(*) FROM bible_verses"));
  // Checks that the index answers a MATCH query on a Spanish word within RV1909.
  EXPECT_GT(count("SELECT count(*) FROM bible_fts WHERE bible_fts MATCH 'principio' AND translation_id = 'RV1909'"),
            0);
}

// Width and height from a PNG header or a JPEG frame marker; none for other data.
std::array<std::int64_t, 2> image_size(const fs::path& p) {
  // A missing or unreadable file leaves the buffer empty, so both checks below fail and {-1, -1}
  // comes back.
  std::ifstream in(p, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  // Big-endian 16-bit value from bytes i and i+1.
  auto be16 = [&](std::size_t i) { return std::int64_t(b[i]) << 8 | b[i + 1]; };
  // A PNG starts with 0x89 'P'. Its header chunk holds width at bytes 16 to 19 and height at 20 to
  // 23, each a big-endian 32-bit value built here from two 16-bit halves; bytes 00 00 07 80 give
  // 1920.
  if (b.size() > 24 && b[0] == 0x89 && b[1] == 'P')
    return {be16(16) << 16 | be16(18), be16(20) << 16 | be16(22)};
  // A JPEG starts with FF D8. The loop walks segments, each made of FF, a marker byte and a 2-byte
  // length that counts itself but not the marker pair.
  if (b.size() > 4 && b[0] == 0xFF && b[1] == 0xD8) {
    // i + 9 < size keeps every read, up to byte i+8, inside the buffer.
    for (std::size_t i = 2; i + 9 < b.size();) {
      // Anything other than a segment start ends the walk with no size found.
      if (b[i] != 0xFF) break;
      auto marker = b[i + 1];
      // C0 to CF are frame markers except C4, C8 and CC. A frame header holds height at i+5 and
      // width at i+7, returned as {width, height} to match the PNG branch.
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
        return {be16(i + 7), be16(i + 5)};
      // Skips the marker pair plus the segment length; length 0x0010 at i=2 moves i to 20.
      i += 2 + be16(i + 2);
    }
  }
  return {-1, -1};
}

TEST(MediaSeedFolder, ManifestTellsTheTruthAboutEveryFile) {
  const auto seed = kResources / "media-seed";
  std::ifstream in(seed / "manifest.json", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto manifest = parse_json_strict(text);
  ASSERT_TRUE(manifest) << manifest.error();
  ASSERT_TRUE(manifest->is_array());
  std::vector<std::string> ids;
  int logos = 0;
  for (const auto& e : *manifest) {
    const auto id = e.at("id").get<std::string>();
    SCOPED_TRACE(id);
    ids.push_back(id);
    const auto file = seed / "files" / e.at("storagePath").get<std::string>();
    // ASSERT ends the test at the first entry whose file is absent, since the size and dimension
    // checks need the file.
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(json_int(e.at("sizeBytes")), std::int64_t(fs::file_size(file)));
    EXPECT_EQ(e.at("mediaType"), "image");
    // Dimensions read from the file bytes must equal the manifest's width and height.
    EXPECT_EQ(image_size(file), (std::array<std::int64_t, 2>{*json_int(e.at("width")), *json_int(e.at("height"))}));
    // Each thumbnail is a PNG named after the entry id and must be 400 pixels wide; its height is
    // not checked.
    EXPECT_EQ(image_size(seed / "thumbnails" / (id + ".png"))[0], 400);
    if (e.value("role", Json()) == "logo") ++logos;
  }
  // Exactly one entry carries the logo role.
  EXPECT_EQ(logos, 1);
  // These are the media ids that kThemeBackgrounds in theme_defaults.cpp assigns to the built-in
  // themes; each must be 1920 by 1080.
  for (const char* bg : {"bg-emerald-arcs", "bg-azure-dome", "bg-soft-blue-particles"}) {
    auto it = std::find(ids.begin(), ids.end(), bg);
    ASSERT_NE(it, ids.end()) << bg;
    // ids was filled in manifest order, one per entry, so the found position also indexes the
    // manifest array.
    EXPECT_EQ(image_size(seed / "files" / (*manifest)[it - ids.begin()].at("storagePath").get<std::string>()),
              (std::array<std::int64_t, 2>{1920, 1080}));
  }
}

}  // namespace
}  // namespace cr::db
