/*
 * Drives seed_store end to end against a fresh file store from the StoreTest fixture, with bible
 * and media seeds written into the test's folder. The tests cover a first start, a second start
 * that must change nothing, seed paths that need percent-encoding, full-text indexes built either
 * way, and failed copies and how the next start finishes them. They also cover bad manifests and
 * settings the operator changed. The last test runs the seeds shipped in the build's resources
 * folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cr/db/repos/themes.hpp"
#include "cr/db/seed.hpp"
#include "cr/db/settings.hpp"
#include "cr/db/statement.hpp"
#include "testing/store_fixture.hpp"

namespace cr::db {
namespace {
namespace fs = std::filesystem;

void write_file(const fs::path& p, const std::string& contents) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << contents;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The options of the store's own full-text table.
constexpr const char* kStoreFtsOptions = "tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2 3'";

// A small bible seed with the given translations, each with two books of one verse, and
// its full-text index declared with `fts_options` (the store's own by default).
void write_bible_seed(const fs::path& file, const std::vector<std::string>& translations, bool with_fts = true,
                      const std::string& fts_options = kStoreFtsOptions) {
  fs::create_directories(file.parent_path());
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // The seed's tables are declared without column types; only the column names and their order
  // must match what the bible copy's INSERT ... SELECT statements read.
  std::string sql =
      "CREATE TABLE bible_translations (id, name, language, license, copyright_holder, versification, "
      "is_bundled, file_sha, created_at);"
      "CREATE TABLE bible_books (id, translation_id, name, abbr, book_number, chapter_count);"
      "CREATE TABLE bible_verses (translation_id, book_id, chapter, verse, verse_text);";
  // Without the full-text table, the bible copy fails when it reads bible_seed.bible_fts, which
  // AFailedBibleCopyLeavesNothingAndDetaches relies on.
  if (with_fts)
    sql += "CREATE VIRTUAL TABLE bible_fts USING fts5(translation_id UNINDEXED, book_id UNINDEXED, "
           "chapter UNINDEXED, verse UNINDEXED, verse_text, " + fts_options + ");";
  // Each translation gets the books GEN and JHN with one verse each. The JHN verse holds "word"
  // and "Señor", so a search for senor only finds it when the index was built with diacritics
  // removed.
  for (const auto& t : translations) {
    sql += "INSERT INTO bible_translations VALUES ('" + t + "', 'Seed " + t +
           "', 'en', 'Public Domain', NULL, 'KJV', 1, 'sha', '2025-01-01T00:00:00.000Z');"
           "INSERT INTO bible_books VALUES ('GEN', '" + t + "', 'Genesis', 'GEN', 1, 1), ('JHN', '" + t +
           "', 'John', 'JHN', 43, 1);"
           "INSERT INTO bible_verses VALUES ('" + t + "', 'GEN', 1, 1, 'In the beginning " + t + "'), ('" + t +
           "', 'JHN', 1, 1, 'The Word of the Señor " + t + "');";
    if (with_fts)
      sql += "INSERT INTO bible_fts SELECT * FROM bible_verses WHERE translation_id = '" + t + "';";
  }
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(raw);
}

// role is JSON text placed verbatim in the manifest, so it is either null or a quoted string;
// with_file set to false leaves the entry's file out so that its copy fails.
struct SeedMedia {
  std::string id;
  std::string storage_path;
  std::string media_type = "image";
  std::string role = "null";
  bool with_file = true;
};

// A media seed folder whose manifest lists the entries; each file holds its own identifier.
void write_media_seed(const fs::path& dir, const std::vector<SeedMedia>& entries) {
  std::string manifest = "[";
  for (const auto& e : entries) {
    if (manifest.size() > 1) manifest += ",";
    // sizeBytes is the id's length, which matches the written file, since each file holds just its
    // id.
    manifest += R"({"id":")" + e.id + R"(","fileName":")" + e.id + R"( file","storagePath":")" + e.storage_path +
                R"(","mediaType":")" + e.media_type + R"(","width":1920,"height":1080,"durationS":null,)" +
                R"("sizeBytes":)" + std::to_string(e.id.size()) + R"(,"role":)" + e.role + "}";
    if (e.with_file) write_file(dir / "files" / e.storage_path, e.id);
    write_file(dir / "thumbnails" / (e.id + ".png"), "thumb " + e.id);
  }
  write_file(dir / "manifest.json", manifest + "]");
}

// Three backgrounds for the three built-in themes and a logo entry; the first test shows which
// theme each background ends up on.
const std::vector<SeedMedia> kBackgrounds = {
    {"bg-emerald-arcs", "bg-emerald-arcs.jpg"},
    {"bg-azure-dome", "bg-azure-dome.jpg"},
    {"bg-soft-blue-particles", "bg-soft-blue-particles.jpg"},
    {"logo-mark", "logo-mark.png", "image", R"("logo")"},
};

class SeedStore : public testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The theme phases work on the built-in themes, so they must exist before any seeding.
    ASSERT_TRUE(install_builtin_themes(db()));
  }

  StoreResult<void> seed() { return seed_store(db(), bible_seed, media_dir, media_seed); }

  // A failed query is recorded as a test failure and yields an empty list, so the test can go on
  // to its later checks.
  std::vector<std::string> texts(const std::string& sql, const std::vector<SqlValue>& params = {}) {
    auto st = query(db(), sql, params);
    EXPECT_TRUE(st) << st.error().message;
    if (!st) return {};
    auto rows = collect_rows<std::string>(*st, [](const Row& r) { return r.text(0); });
    EXPECT_TRUE(rows) << rows.error().message;
    return rows ? *rows : std::vector<std::string>{};
  }
  std::string setting(const std::string& key) {
    auto v = texts("SELECT value FROM settings WHERE key = ?1", {key});
    return v.empty() ? "<none>" : v[0];
  }

  // Every row of every table, the full-text index's own tables included.
  std::vector<std::string> dump() {
    // Going over sqlite_master includes the full-text index's shadow tables, so a rewritten index
    // shows up too.
    std::vector<std::string> out;
    for (const auto& table : texts("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      auto st = query(db(), "SELECT * FROM \"" + table + "\"");
      EXPECT_TRUE(st);
      std::vector<std::string> rows;
      while (st && *st->step()) {
        std::string row = table;
        // Each cell is recorded with its storage type and raw bytes, so a value written again with
        // another type still counts as a change.
        for (int i = 0; i < sqlite3_column_count(st->raw()); ++i) {
          auto type = sqlite3_column_type(st->raw(), i);
          auto bytes = static_cast<const char*>(sqlite3_column_blob(st->raw(), i));
          row += "|" + std::to_string(type) + ":" + std::string(bytes ? bytes : "", sqlite3_column_bytes(st->raw(), i));
        }
        rows.push_back(std::move(row));
      }
      // Rows are sorted within each table, so the comparison covers contents and not row order.
      std::sort(rows.begin(), rows.end());
      out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
  }

  // Seeds sit under resources and the media folder under data, all inside the test's own folder;
  // tests may point these elsewhere or clear them.
  std::optional<fs::path> bible_seed = dir / "resources" / "bible-seed" / "bibles.db";
  fs::path media_dir = dir / "data" / "media";
  std::optional<fs::path> media_seed = dir / "resources" / "media-seed";
};

// A start with two translations and four media entries fills every table, the index and each
// setting; the applied-id lists record what later starts must not redo.
TEST_F(SeedStore, FirstStartCopiesEverySeedAndSetsTheDefaults) {
  write_bible_seed(*bible_seed, {"AAA", "BBB"});
  write_media_seed(*media_seed, kBackgrounds);
  ASSERT_TRUE(seed()) << seed().error().message;

  EXPECT_EQ(texts("SELECT id || ' ' || name || ' ' || is_bundled || ' ' || created_at FROM bible_translations "
                  "ORDER BY id"),
            (std::vector<std::string>{"AAA Seed AAA 1 2025-01-01T00:00:00.000Z",
                                      "BBB Seed BBB 1 2025-01-01T00:00:00.000Z"}));
  EXPECT_EQ(texts("SELECT translation_id || id FROM bible_books ORDER BY 1"),
            (std::vector<std::string>{"AAAGEN", "AAAJHN", "BBBGEN", "BBBJHN"}));
  EXPECT_EQ(texts("SELECT verse_text FROM bible_verses ORDER BY 1").size(), 4u);
  // Only the JHN verse holds "word", so one hit per translation shows both were indexed.
  EXPECT_EQ(texts("SELECT translation_id FROM bible_fts WHERE bible_fts MATCH 'word'"),
            (std::vector<std::string>{"AAA", "BBB"}));

  for (const auto& e : kBackgrounds) {
    SCOPED_TRACE(e.id);
    EXPECT_EQ(read_file(media_dir / e.storage_path), e.id);
    EXPECT_EQ(read_file(media_dir / "thumbnails" / (e.id + ".png")), "thumb " + e.id);
    EXPECT_EQ(texts("SELECT file_name || '|' || path || '|' || media_type || '|' || width || 'x' || height || '|' || "
                    "size_bytes || '|' || thumbnail_path || '|' || is_bundled || '|' || typeof(duration_s) "
                    "FROM media_assets WHERE id = ?1",
                    {e.id}),
              std::vector<std::string>{e.id + " file|" + e.storage_path + "|image|1920x1080|" +
                                       std::to_string(e.id.size()) + "|" + e.id + ".png|1|null"});
  }
  EXPECT_EQ(texts("SELECT id || ' ' || bg_media_id || ' ' || bg_media_type || ' ' || bg_fill FROM themes "
                  "ORDER BY id"),
            (std::vector<std::string>{"theme_builtin_classic bg-azure-dome image cover",
                                      "theme_builtin_default bg-emerald-arcs image cover",
                                      "theme_builtin_warm bg-soft-blue-particles image cover"}));
  EXPECT_EQ(setting("defaultTheme.scripture"), "\"theme_builtin_classic\"");
  EXPECT_EQ(setting("defaultTheme.sermon"), "\"theme_builtin_default\"");
  // Songs get no default theme; only scripture and sermons are set.
  EXPECT_EQ(setting("defaultTheme.song"), "<none>");
  EXPECT_EQ(setting("logoMediaId"), "\"logo-mark\"");
  EXPECT_EQ(setting("seededMediaIds"), R"(["bg-azure-dome","bg-emerald-arcs","bg-soft-blue-particles","logo-mark"])");
  EXPECT_EQ(setting("themeBackgroundDefaultsAppliedIds"),
            R"(["theme_builtin_classic","theme_builtin_default","theme_builtin_warm"])");
  EXPECT_EQ(setting("themeTypeDefaultsAppliedIds"), R"(["defaultTheme.scripture","defaultTheme.sermon"])");
}

// Compares a full dump and the change counter across a second start, and checks that the temporary
// table is gone and the seed is detached.
TEST_F(SeedStore, SecondStartWritesNothing) {
  write_bible_seed(*bible_seed, {"AAA"});
  write_media_seed(*media_seed, kBackgrounds);
  ASSERT_TRUE(seed());
  auto before = dump();
  auto changes = sqlite3_total_changes(db());
  ASSERT_TRUE(seed());
  // For a store with a file, the bible copy runs on its own connection, whose writes this counter
  // would not include; the dump covers those.
  EXPECT_EQ(sqlite3_total_changes(db()), changes);
  EXPECT_EQ(dump(), before);
  EXPECT_EQ(texts("SELECT name FROM temp.sqlite_master"), std::vector<std::string>{});
  EXPECT_EQ(texts("SELECT name FROM pragma_database_list ORDER BY seq"),
            (std::vector<std::string>{"main", "temp"}));
}

// Spaces, an apostrophe and accented letters in the seed path would end the quoted URI of the
// ATTACH statement if they were not percent-encoded.
TEST_F(SeedStore, SeedsUnderPathsWithSpacesQuotesAndAccentsAttachAndCopy) {
  auto base = dir / "Program Files" / "Señal's seeds";
  bible_seed = base / "bible-seed" / "bibles.db";
  media_seed = base / "media seed";
  media_dir = dir / "Données" / "media folder";
  write_bible_seed(*bible_seed, {"AAA"});
  write_media_seed(*media_seed, {{"bg-azure-dome", "Azure Dome é.jpg"}});
  ASSERT_TRUE(seed()) << seed().error().message;
  EXPECT_EQ(texts("SELECT id FROM bible_translations"), std::vector<std::string>{"AAA"});
  EXPECT_EQ(read_file(media_dir / "Azure Dome é.jpg"), "bg-azure-dome");
}

// A translation already present stays as the operator edited it, even with verses removed; only
// CCC is copied, and in full.
TEST_F(SeedStore, OnlyMissingTranslationsAreCopied) {
  write_bible_seed(*bible_seed, {"AAA"});
  ASSERT_TRUE(seed());
  ASSERT_TRUE(execute(db(), "UPDATE bible_translations SET name = 'Mine' WHERE id = 'AAA'"));
  ASSERT_TRUE(execute(db(), "DELETE FROM bible_verses WHERE translation_id = 'AAA' AND book_id = 'JHN'"));
  // The old file is removed first so that write_bible_seed creates fresh tables rather than
  // failing on existing ones.
  fs::remove(*bible_seed);
  write_bible_seed(*bible_seed, {"AAA", "CCC"});
  ASSERT_TRUE(seed());
  EXPECT_EQ(texts("SELECT id || ' ' || name FROM bible_translations ORDER BY id"),
            (std::vector<std::string>{"AAA Mine", "CCC Seed CCC"}));
  EXPECT_EQ(texts("SELECT translation_id || book_id FROM bible_verses ORDER BY 1"),
            (std::vector<std::string>{"AAAGEN", "CCCGEN", "CCCJHN"}));
}

// The caller's connection has read the empty index before the seed; afterwards it
// finds every translation through the store's tokenizer, and the index is whole.
TEST_F(SeedStore, TheIndexIsSearchableFromTheCallersConnectionHoweverItWasCopied) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // translations seeded by an earlier start
    const char* seed_fts_options;
  };
  for (const Case& c : {Case{"first start, seed indexed like the store", {}, kStoreFtsOptions},
                        Case{"first start, seed indexed otherwise", {}, "tokenize = 'unicode61 remove_diacritics 0'"},
                        Case{"a translation added to a seeded store", {"AAA"}, kStoreFtsOptions}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new store: the connection is closed, the store file and its WAL and
    // shared-memory files are removed, and SetUp runs again.
    conn.reset();
    for (const char* file : {"cantoradiant.db", "cantoradiant.db-wal", "cantoradiant.db-shm"}) fs::remove(dir / file);
    fs::remove(*bible_seed);
    SetUp();
    if (!c.before.empty()) {
      write_bible_seed(*bible_seed, c.before);
      ASSERT_TRUE(seed());
      fs::remove(*bible_seed);
    }
    // This search makes the caller's connection read the index before the seed writes it.
    EXPECT_EQ(texts("SELECT translation_id FROM bible_fts WHERE bible_fts MATCH 'word'").size(), c.before.size());
    write_bible_seed(*bible_seed, {"AAA", "CCC"}, true, c.seed_fts_options);
    ASSERT_TRUE(seed()) << seed().error().message;
    EXPECT_EQ(texts("SELECT translation_id FROM bible_fts WHERE bible_fts MATCH 'word' ORDER BY 1"),
              (std::vector<std::string>{"AAA", "CCC"}));
    // 'senor' only matches 'Señor' when diacritics were removed, so an index copied whole from the
    // seed declared with remove_diacritics 0 would fail here.
    EXPECT_EQ(texts("SELECT translation_id || book_id FROM bible_fts WHERE bible_fts MATCH 'senor' ORDER BY 1"),
              (std::vector<std::string>{"AAAJHN", "CCCJHN"}));
    // The integrity check, a later insert and a search for it show that the index agrees with its
    // content and takes new rows.
    EXPECT_TRUE(execute(db(), "INSERT INTO bible_fts(bible_fts) VALUES ('integrity-check')"));
    ASSERT_TRUE(execute(db(), "INSERT INTO bible_fts VALUES ('CCC', 'REV', 1, 1, 'Amen')"));
    EXPECT_EQ(texts("SELECT book_id FROM bible_fts WHERE bible_fts MATCH 'amen'"), std::vector<std::string>{"REV"});
  }
}

// The seed has no bible_fts, so the last copy statement fails after rows were already inserted.
// The rollback must remove them, the seed must be detached, and no transaction may be left open. A
// later start with a complete seed then succeeds.
TEST_F(SeedStore, AFailedBibleCopyLeavesNothingAndDetaches) {
  write_bible_seed(*bible_seed, {"AAA"}, /*with_fts=*/false);
  auto r = seed();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "no such table: bible_seed.bible_fts");
  EXPECT_EQ(texts("SELECT id FROM bible_translations"), std::vector<std::string>{});
  EXPECT_EQ(texts("SELECT book_id FROM bible_verses"), std::vector<std::string>{});
  EXPECT_EQ(texts("SELECT name FROM pragma_database_list ORDER BY seq"),
            (std::vector<std::string>{"main", "temp"}));
  // A nonzero autocommit flag means no transaction is left open on the caller's connection.
  EXPECT_TRUE(sqlite3_get_autocommit(db()));

  fs::remove(*bible_seed);
  write_bible_seed(*bible_seed, {"AAA"});
  ASSERT_TRUE(seed()) << seed().error().message;
  EXPECT_EQ(texts("SELECT id FROM bible_translations"), std::vector<std::string>{"AAA"});
}

TEST_F(SeedStore, MissingSeedsAreSkipped) {
  // Both an absent optional and a path to nothing skip the phase without error.
  for (auto [bible, media] : {std::pair{std::optional<fs::path>(), std::optional<fs::path>()},
                              std::pair{std::optional<fs::path>(dir / "none.db"),
                                        std::optional<fs::path>(dir / "no-media-seed")}}) {
    bible_seed = bible;
    media_seed = media;
    ASSERT_TRUE(seed()) << seed().error().message;
  }
  fs::create_directories(dir / "media-seed-without-manifest");
  media_seed = dir / "media-seed-without-manifest";
  ASSERT_TRUE(seed());
  // Without a manifest the media phase never runs, so not even the media folder is created.
  EXPECT_FALSE(fs::exists(media_dir));
  EXPECT_EQ(texts("SELECT id FROM themes WHERE bg_media_id IS NOT NULL"), std::vector<std::string>{});
  // With no seeded media, no theme gets a background or is recorded as applied, while the
  // scripture default is still set.
  EXPECT_EQ(setting("themeBackgroundDefaultsAppliedIds"), "<none>");
  EXPECT_EQ(setting("defaultTheme.scripture"), "\"theme_builtin_classic\"");
}

// An empty manifest still creates both folders, but nothing is copied, so the seeded list is never
// written.
TEST_F(SeedStore, AnEmptyManifestCreatesTheFoldersAndWritesNothing) {
  write_file(*media_seed / "manifest.json", "[]");
  ASSERT_TRUE(seed());
  EXPECT_TRUE(fs::is_directory(media_dir / "thumbnails"));
  EXPECT_EQ(setting("seededMediaIds"), "<none>");
}

// The third entry's file is absent. The first two rows stay, since each media row is written on
// its own, but the seeded list is not written. Once the file exists, the next start redoes all
// four entries, finds the first two rows already present and inserts only the rest.
TEST_F(SeedStore, AMediaPhaseThatFailedPartWayIsFinishedByTheNextStart) {
  auto entries = kBackgrounds;
  entries[2].with_file = false;
  write_media_seed(*media_seed, entries);
  auto r = seed();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "No such file or directory");
  EXPECT_EQ(texts("SELECT id FROM media_assets ORDER BY id"),
            (std::vector<std::string>{"bg-azure-dome", "bg-emerald-arcs"}));
  EXPECT_EQ(setting("seededMediaIds"), "<none>");

  write_file(*media_seed / "files" / entries[2].storage_path, entries[2].id);
  ASSERT_TRUE(seed()) << seed().error().message;
  EXPECT_EQ(texts("SELECT id FROM media_assets ORDER BY id"),
            (std::vector<std::string>{"bg-azure-dome", "bg-emerald-arcs", "bg-soft-blue-particles", "logo-mark"}));
  EXPECT_EQ(setting("seededMediaIds"), R"(["bg-azure-dome","bg-emerald-arcs","bg-soft-blue-particles","logo-mark"])");
  EXPECT_EQ(texts("SELECT CAST(count(*) AS TEXT) FROM themes WHERE bg_media_id IS NOT NULL"), std::vector<std::string>{"3"});
}

// The manifest is refused before any folder is created or any file copied, so nothing lands
// outside the media folder.
TEST_F(SeedStore, AManifestPathOutsideItsFolderFailsBeforeCopying) {
  write_file(*media_seed / "manifest.json",
             R"([{"id":"x","fileName":"x","storagePath":"../../escaped.jpg","mediaType":"image",)"
             R"("width":1,"height":1,"sizeBytes":1}])");
  write_file(*media_seed / "escaped.jpg", "x");
  auto r = seed();
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("\"storagePath\""), std::string::npos) << r.error().message;
  EXPECT_FALSE(fs::exists(media_dir.parent_path().parent_path() / "escaped.jpg"));
  EXPECT_EQ(texts("SELECT id FROM media_assets"), std::vector<std::string>{});
}

// The whole error message is checked, from the manifest prefix through the entry index to the
// field.
TEST_F(SeedStore, AManifestEntryLackingAFieldFailsTheStartNamingIt) {
  write_file(*media_seed / "manifest.json",
             R"([{"id":"x","fileName":"x","storagePath":"x.jpg","mediaType":"image","width":1,"height":1}])");
  auto r = seed();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "manifest.json: entry 0: field \"sizeBytes\" is missing");
}

// A logo set before seeding is kept. Later, a cleared scripture default, cleared theme backgrounds
// and a deleted seeded asset all stay as the operator left them, because each phase records what
// it has already done.
TEST_F(SeedStore, OperatorChoicesSurviveLaterStarts) {
  ASSERT_TRUE(set_setting_string(db(), "logoMediaId", "operator-logo"));
  write_media_seed(*media_seed, kBackgrounds);
  ASSERT_TRUE(seed());
  EXPECT_EQ(setting("logoMediaId"), "\"operator-logo\"");

  ASSERT_TRUE(set_setting_opt_string(db(), "defaultTheme.scripture", std::nullopt));
  ASSERT_TRUE(execute(db(), "UPDATE themes SET bg_media_id = NULL, bg_media_type = NULL"));
  ASSERT_TRUE(execute(db(), "DELETE FROM media_assets WHERE id = 'bg-azure-dome'"));
  ASSERT_TRUE(seed());
  EXPECT_EQ(setting("defaultTheme.scripture"), "null");
  EXPECT_EQ(texts("SELECT id FROM themes WHERE bg_media_id IS NOT NULL"), std::vector<std::string>{});
  EXPECT_EQ(texts("SELECT id FROM media_assets WHERE id = 'bg-azure-dome'"), std::vector<std::string>{});
}

// A theme that already has a background keeps it and counts as done. The classic theme's asset has
// type document and is not linked at first; once its type is changed to video, the next start
// links it with that type.
TEST_F(SeedStore, ThemeBackgroundsWaitForTheirMediaAndKeepAnExistingOne) {
  ASSERT_TRUE(execute(db(), "UPDATE themes SET bg_media_id = 'mine', bg_media_type = 'video' "
                            "WHERE id = 'theme_builtin_warm'"));
  write_media_seed(*media_seed, {{"bg-emerald-arcs", "a.jpg"}, {"bg-azure-dome", "b.txt", "document"}});
  ASSERT_TRUE(seed());
  EXPECT_EQ(texts("SELECT id || ' ' || bg_media_id || ' ' || bg_media_type FROM themes "
                  "WHERE bg_media_id IS NOT NULL ORDER BY id"),
            (std::vector<std::string>{"theme_builtin_default bg-emerald-arcs image",
                                      "theme_builtin_warm mine video"}));
  EXPECT_EQ(setting("themeBackgroundDefaultsAppliedIds"), R"(["theme_builtin_default","theme_builtin_warm"])");

  ASSERT_TRUE(execute(db(), "UPDATE media_assets SET media_type = 'video' WHERE id = 'bg-azure-dome'"));
  ASSERT_TRUE(seed());
  EXPECT_EQ(texts("SELECT bg_media_id || ' ' || bg_media_type FROM themes WHERE id = 'theme_builtin_classic'"),
            std::vector<std::string>{"bg-azure-dome video"});
}

// Runs the seeds shipped in the build's resources and expects three translations, 198 books, every
// verse indexed, three themes with covering backgrounds, a logo thumbnail and four bundled assets.
// A second start must leave the caller's connection unchanged.
TEST_F(SeedStore, TheShippedSeedsGiveAFullFirstStart) {
  const auto resources = testing::build_dir() / "resources";
  bible_seed = resources / "bible-seed" / "bibles.db";
  media_seed = resources / "media-seed";
  ASSERT_TRUE(seed()) << seed().error().message;
  EXPECT_EQ(texts("SELECT id FROM bible_translations ORDER BY id"),
            (std::vector<std::string>{"KJV", "RV1909", "WEB"}));
  EXPECT_EQ(texts("SELECT CAST(count(*) AS TEXT) FROM bible_books"), std::vector<std::string>{"198"});
  auto verses = texts("SELECT CAST(count(*) AS TEXT) FROM bible_verses");
  // The index holds exactly one row per verse.
  EXPECT_EQ(texts("SELECT CAST(count(*) AS TEXT) FROM bible_fts"), verses);
  EXPECT_EQ(texts("SELECT CAST(count(*) AS TEXT) FROM themes WHERE bg_media_id IS NOT NULL AND bg_fill = 'cover'"),
            std::vector<std::string>{"3"});
  auto logo = get_setting_opt_string(db(), "logoMediaId", std::nullopt);
  ASSERT_TRUE(logo);
  EXPECT_TRUE(fs::is_regular_file(media_dir / "thumbnails" / (*logo + ".png")));
  EXPECT_EQ(texts("SELECT CAST(count(*) AS TEXT) FROM media_assets WHERE is_bundled = 1"), std::vector<std::string>{"4"});

  auto changes = sqlite3_total_changes(db());
  ASSERT_TRUE(seed());
  EXPECT_EQ(sqlite3_total_changes(db()), changes);
}

}  // namespace
}  // namespace cr::db
