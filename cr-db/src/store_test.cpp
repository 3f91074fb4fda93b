#include "cr/db/store.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "cr/db/repos/bibles.hpp"
#include "cr/db/statement.hpp"
#include "testing/store_fixture.hpp"
#include "testing/temp_dir.hpp"

namespace cr::db {
namespace {
namespace fs = std::filesystem;
using cr::testing::TempDir;

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Runs sql and returns column 0 of every row as text; any failure is recorded and gives an empty
// vector.
std::vector<std::string> strings(sqlite3* db, const std::string& sql) {
  auto st = query(db, sql);
  EXPECT_TRUE(st) << st.error().message;
  auto rows = collect_rows<std::string>(*st, [](Row r) { return r.text(0); });
  EXPECT_TRUE(rows) << rows.error().message;
  return rows ? *rows : std::vector<std::string>{};
}

// Reads the integer in column 0 of the first row; the query must return at least one row.
std::int64_t count(sqlite3* db, const std::string& sql) {
  auto st = query(db, sql);
  EXPECT_TRUE(st);
  auto more = st->step();
  EXPECT_TRUE(more && *more);
  return *st->row().i64(0);
}

// dir is declared first, so it exists when the two paths below are built from it.
struct MigrationDirs {
  TempDir dir;
  fs::path migrations = dir / "drizzle";
  fs::path db_file = dir / "cantoradiant.db";
  MigrationDirs() { fs::create_directory(migrations); }
  StoreResult<Connection> open() { return open_store(db_file, migrations); }
};

// Covers a full run of the real scripts, then a second open that must find every script recorded
// and reapply none.
TEST(OpenStore, FreshDatabaseHasEveryTablePragmasAndOneRecordPerScript) {
  MigrationDirs m;
  for (const auto& e : fs::directory_iterator(cr::testing::migrations_dir()))
    fs::copy_file(e.path(), m.migrations / e.path().filename());
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  sqlite3* db = conn->get();

  auto tables = strings(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'bible_fts_%' "
                            "AND name NOT LIKE 'sqlite_%' ORDER BY name");
  // bible_fts's own shadow tables and SQLite's internal tables are filtered out by the query
  // above.
  EXPECT_EQ(tables, (std::vector<std::string>{
                        "bible_books", "bible_fts", "bible_translations", "bible_verses", "media_assets",
                        "presentations", "schedule_items", "schedules", "schema_migrations", "sermon_folders",
                        "settings", "song_arrangements", "song_sections", "song_slides", "songs", "themes"}));
  EXPECT_EQ(strings(db, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(count(db, "PRAGMA foreign_keys"), 1);
  auto names = strings(db, "SELECT filename FROM schema_migrations ORDER BY filename");
  std::size_t scripts = 0;
  // Counts only names ending in ".sql", the same set run_migrations picks up.
  for (const auto& e : fs::directory_iterator(m.migrations)) scripts += e.path().extension() == ".sql";
  EXPECT_EQ(names.size(), scripts);
  auto before = strings(db, "SELECT filename || applied_at FROM schema_migrations ORDER BY filename");
  // Replacing the result with an empty Connection closes the first handle before the store is
  // opened again.
  conn = StoreResult<Connection>(Connection());

  auto again = m.open();
  ASSERT_TRUE(again) << again.error().message;
  // Equal filename and applied_at pairs show that no script ran a second time.
  EXPECT_EQ(strings(again->get(), "SELECT filename || applied_at FROM schema_migrations ORDER BY filename"), before);
}

TEST(OpenStore, TextColumnsKeepDigitsAsText) {
  // A NUMERIC column would turn '4319' into an integer and the readers would refuse it.
  MigrationDirs m;
  fs::copy_file(cr::testing::migrations_dir() / "0000_init.sql", m.migrations / "0000_init.sql");
  auto conn = m.open();
  ASSERT_TRUE(conn);
  sqlite3* db = conn->get();
  // The value is quoted, so it is inserted as text; the check below shows the column keeps it as
  // text.
  ASSERT_TRUE(execute(db, "INSERT INTO settings (key, value) VALUES ('remotePort', '4319')"));
  EXPECT_EQ(strings(db, "SELECT typeof(value) FROM settings"), std::vector<std::string>{"text"});
  ASSERT_TRUE(execute(db, "INSERT INTO songs (id, title, ccli_number, created_at, updated_at) "
                          "VALUES ('s', 't', '12345', 'a', 'b')"));
  EXPECT_EQ(strings(db, "SELECT typeof(ccli_number) FROM songs"), std::vector<std::string>{"text"});
}

TEST(OpenStore, SongDeletionCascadesToSectionsSlidesAndArrangements) {
  MigrationDirs m;
  fs::copy_file(cr::testing::migrations_dir() / "0000_init.sql", m.migrations / "0000_init.sql");
  auto conn = m.open();
  ASSERT_TRUE(conn);
  sqlite3* db = conn->get();
  // Builds one song with a section, a slide in that section, an arrangement and a theme that the
  // song points to as its default.
  ASSERT_TRUE(execute_batch(db,
                            "INSERT INTO songs (id, title, created_at, updated_at) VALUES ('s', 't', 'a', 'b');"
                            "INSERT INTO song_sections VALUES ('x', 's', 'V1', 'verse', 0, NULL);"
                            "INSERT INTO song_slides VALUES ('y', 's', 'x', 0, 'a\nb', NULL);"
                            "INSERT INTO song_arrangements VALUES ('z', 's', 'Default', '[\"x\"]', 1);"
                            "INSERT INTO themes (id, name, font_family, font_size_percent, font_weight, text_color,"
                            " bg_color, bg_fill, h_align, v_align, padding_percent, ref_position,"
                            " ref_font_size_percent, transition_type, transition_ms)"
                            " VALUES ('t', 'T', 'Inter', 100, '700', '#fff', '#000', 'cover', 'center', 'center',"
                            " 8, 'bottom-right', 100, 'fade', 300);"
                            "UPDATE songs SET default_theme_id = 't';"));
  // Deleting a theme that a song still names must not be refused by the foreign keys.
  ASSERT_TRUE(execute(db, "DELETE FROM themes WHERE id = 't'"));
  ASSERT_TRUE(execute(db, "DELETE FROM song_sections WHERE id = 'x'"));
  // Removing the section must also remove the slide that belonged to it.
  EXPECT_EQ(count(db, "SELECT count(*) FROM song_slides"), 0);
  ASSERT_TRUE(execute(db, "DELETE FROM songs WHERE id = 's'"));
  EXPECT_EQ(count(db, "SELECT count(*) FROM song_arrangements"), 0);
}

// With no scripts, only schema_migrations and the bible_fts table made after migrations exist.
TEST(RunMigrations, EmptyFolderMakesOnlyBookkeepingTables) {
  MigrationDirs m;
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  auto tables = strings(conn->get(), "SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name IN ('schema_migrations', 'bible_fts', 'songs') ORDER BY name");
  EXPECT_EQ(tables, (std::vector<std::string>{"bible_fts", "schema_migrations"}));
  auto st = query(conn->get(), "SELECT * FROM songs");
  ASSERT_FALSE(st);
  // The error text is SQLite's own message from prepare.
  EXPECT_EQ(st.error().message, "no such table: songs");
}

TEST(RunMigrations, AppliesInByteOrderAndIgnoresOtherNames) {
  MigrationDirs m;
  // Each script appends its name; order shows in the rowids.
  auto script = [](const std::string& n) {
    return "CREATE TABLE IF NOT EXISTS log (name TEXT);\n--> statement-breakpoint\nINSERT INTO log VALUES ('" + n +
           "');";
  };
  // Byte order puts digits before uppercase before lowercase, so "9_x.sql" follows "10_x.sql" and
  // "B.sql" precedes "a.sql".
  for (std::string n : {"a.sql", "B.sql", "10_x.sql", "9_x.sql", "0002_x.sql", "0010_x.sql"})
    write_file(m.migrations / n, script(n));
  // None of these names qualify, so their non-SQL text is never run; the count of 6 below confirms
  // it.
  for (std::string n : {"notes.txt", "0003_extra.SQL", "sql", ".sql"}) write_file(m.migrations / n, "THIS IS NOT SQL");
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  EXPECT_EQ(strings(conn->get(), "SELECT name FROM log ORDER BY rowid"),
            (std::vector<std::string>{"0002_x.sql", "0010_x.sql", "10_x.sql", "9_x.sql", "B.sql", "a.sql"}));
  EXPECT_EQ(count(conn->get(), "SELECT count(*) FROM schema_migrations"), 6);
  auto applied = strings(conn->get(), "SELECT applied_at FROM schema_migrations");
  // now_utc times are written with a "+00:00" offset.
  for (const auto& a : applied) EXPECT_TRUE(a.ends_with("+00:00")) << a;
}

TEST(RunMigrations, PiecesMarkersAndEmptyPieces) {
  MigrationDirs m;
  // A marker mid-line cuts there; a trailing marker gives an empty piece that is skipped;
  // a piece may hold two statements.
  write_file(m.migrations / "0001.sql",
             "CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1);--> statement-breakpoint INSERT INTO t VALUES (2);"
             "\n--> statement-breakpoint\n   \n--> statement-breakpoint");
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  // The pieces are "CREATE ...; INSERT 1;", " INSERT 2;", blank space and an empty string; the
  // last two are skipped, so the sum is 1 + 2 = 3.
  EXPECT_EQ(count(conn->get(), "SELECT sum(v) FROM t"), 3);
}

TEST(RunMigrations, ScriptMayDropATable) {
  MigrationDirs m;
  write_file(m.migrations / "0001.sql", "CREATE TABLE t (v INTEGER);");
  // Shows that the applied check's statement is finished before the script runs, so the DROP TABLE
  // is not blocked.
  write_file(m.migrations / "0002.sql", "CREATE TABLE u AS SELECT * FROM t;\n--> statement-breakpoint\nDROP TABLE t;");
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  EXPECT_EQ(strings(conn->get(), "SELECT name FROM sqlite_master WHERE name IN ('t', 'u')"),
            std::vector<std::string>{"u"});
}

TEST(RunMigrations, FailingPieceLeavesNoTraceAndRunsAgainNextTime) {
  MigrationDirs m;
  write_file(m.migrations / "0001.sql",
             "CREATE TABLE t (v INTEGER);\n--> statement-breakpoint\nINSERT INTO missing VALUES (1);");
  auto conn = m.open();
  // The CREATE TABLE in the first piece was rolled back with the failing insert, and no record row
  // was written.
  ASSERT_FALSE(conn);
  EXPECT_EQ(conn.error().message, "no such table: missing");
  {
    // A missing migrations folder fails the open of another database as well.
    auto raw = open_store(m.dir / "other.db", m.dir / "nowhere");
    ASSERT_FALSE(raw);
  }
  // Repair the script: the next start runs it from its first piece.
  write_file(m.migrations / "0001.sql",
             "CREATE TABLE t (v INTEGER);\n--> statement-breakpoint\nINSERT INTO t VALUES (1);");
  auto again = m.open();
  ASSERT_TRUE(again) << again.error().message;
  // The count of 1 shows the repaired script ran from its first piece, so the rolled-back CREATE
  // TABLE ran again.
  EXPECT_EQ(count(again->get(), "SELECT count(*) FROM t"), 1);
  EXPECT_EQ(count(again->get(), "SELECT count(*) FROM schema_migrations"), 1);
}

TEST(RunMigrations, LaterScriptRunsOnNextOpenEvenWhenItSortsFirst) {
  MigrationDirs m;
  write_file(m.migrations / "0005_b.sql", "CREATE TABLE b (v INTEGER);");
  ASSERT_TRUE(m.open());
  // This script sorts before the one already applied but was never recorded, so the next open runs
  // it.
  write_file(m.migrations / "0001_a.sql", "CREATE TABLE a (v INTEGER); INSERT INTO a VALUES (7);");
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  EXPECT_EQ(count(conn->get(), "SELECT v FROM a"), 7);
  EXPECT_EQ(count(conn->get(), "SELECT count(*) FROM schema_migrations"), 2);
}

TEST(RunMigrations, QuoteInFileNameIsRecordedAndLeavesNoOpenTransaction) {
  MigrationDirs m;
  // The name is bound as a parameter, so the quote needs no escaping in the record insert.
  write_file(m.migrations / "0001_o'neil.sql", "CREATE TABLE q (v INTEGER);");
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  EXPECT_EQ(strings(conn->get(), "SELECT filename FROM schema_migrations"),
            std::vector<std::string>{"0001_o'neil.sql"});
  // A nonzero autocommit state means the migration transaction was committed, not left open.
  EXPECT_NE(sqlite3_get_autocommit(conn->get()), 0);
}

TEST(RunMigrations, UnreadableEntriesFailTheStart) {
  MigrationDirs m;
  // A folder named like a script is picked up by the name filter and then fails in read_script.
  fs::create_directory(m.migrations / "folder.sql");
  auto conn = m.open();
  ASSERT_FALSE(conn);
  EXPECT_EQ(conn.error().kind, StoreError::Kind::Wrapped);
  EXPECT_FALSE(conn.error().message.empty());

  MigrationDirs bad_utf8;
  // The byte 0xFF never starts a UTF-8 sequence, so the script is refused before it runs.
  write_file(bad_utf8.migrations / "0001.sql", "CREATE TABLE t (v TEXT DEFAULT '\xff');");
  ASSERT_FALSE(bad_utf8.open());

  TempDir d;
  auto missing = open_store(d / "x.db", d / "no-such-folder");
  ASSERT_FALSE(missing);
  // The message comes from the directory iterator's error code.
  EXPECT_EQ(missing.error().message, "No such file or directory");
}

TEST(RunMigrations, ExistingFullTextTableKeepsItsRows) {
  MigrationDirs m;
  {
    auto conn = m.open();
    ASSERT_TRUE(conn);
    // A later open must keep this row, since bible_fts is created only if it does not exist.
    ASSERT_TRUE(execute(conn->get(), "INSERT INTO bible_fts VALUES ('WEB', 'GEN', 1, 1, 'In the beginning')"));
  }
  auto conn = m.open();
  ASSERT_TRUE(conn);
  EXPECT_EQ(count(conn->get(), "SELECT count(*) FROM bible_fts WHERE bible_fts MATCH 'beginning'"), 1);
}

// Builds a store with the first script only, fills bible_fts with rows at rowids 3, 7, 11, 15, 19
// and 23, then adds the prefix migration and checks that rows, rowids and search results are
// unchanged.
TEST(RunMigrations, FullTextTableOfAnOlderStoreIsRebuiltWithPrefixesKeepingRowsAndRowids) {
  MigrationDirs m;
  fs::copy_file(cr::testing::migrations_dir() / "0000_init.sql", m.migrations / "0000_init.sql");
  const std::string rows_sql =
      "SELECT rowid || '|' || translation_id || '|' || book_id || '|' || chapter || '|' || verse || '|' || "
      "verse_text FROM bible_fts ORDER BY rowid";
  std::vector<std::string> rows, hits;
  auto search = [](sqlite3* db) {
    std::vector<std::string> out;
    for (const char* text : {"th", "the", "jos", "l"}) {
      auto found = search_verses(db, "WEB", text);
      EXPECT_TRUE(found) << found.error().message;
      for (const auto& h : *found) out.push_back(dump_json(verse_search_hit_to_json(h)));
    }
    return out;
  };
  {
    auto conn = m.open();
    ASSERT_TRUE(conn) << conn.error().message;
    sqlite3* db = conn->get();
    EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'bible_fts' AND sql LIKE '%prefix%'"), 0);
    int rowid = 3;
    for (auto [tr, text] : std::vector<std::pair<std::string, std::string>>{
             {"WEB", "In the beginning"}, {"KJV", "In the beginning"}, {"WEB", "Then they sang"},
             {"WEB", "Jos\u00e9 the son"}, {"RVR", "La luz"}, {"WEB", "light and love"}}) {
      // The bible_fts insert uses all six values; the bible_verses insert names only ?2 to ?6, yet
      // still takes six because the parameter count is the largest index.
      std::vector<SqlValue> row = {std::int64_t{rowid}, tr, std::string("GEN"), std::int64_t{1}, std::int64_t{rowid},
                                   text};
      ASSERT_TRUE(execute(db, "INSERT INTO bible_fts (rowid, translation_id, book_id, chapter, verse, verse_text) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)", row));
      ASSERT_TRUE(execute(db, "INSERT INTO bible_verses VALUES (?2, ?3, ?4, ?5, ?6)", row));
      rowid += 4;
    }
    rows = strings(db, rows_sql);
    hits = search(db);
  }
  fs::copy_file(cr::testing::migrations_dir() / "0001_bible_fts_prefixes.sql",
                m.migrations / "0001_bible_fts_prefixes.sql");
  auto conn = m.open();
  ASSERT_TRUE(conn) << conn.error().message;
  sqlite3* db = conn->get();
  EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'bible_fts' AND sql LIKE '%prefix = ''1 2 3''%'"),
            1);
  EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'bible_fts_content_translation'"), 1);
  EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'unprefixed%'"), 0);
  EXPECT_EQ(strings(db, rows_sql), rows);
  EXPECT_EQ(search(db), hits);
  // The expected total is 3 results for "th", 3 for "the", 1 for "jos" and 1 for "l".
  EXPECT_EQ(hits.size(), 3u + 3u + 1u + 1u);
  // Matching "jos" with the accented "José" depends on the tokenizer's diacritics removal.
  EXPECT_EQ(strings(db, "SELECT * FROM bible_fts('\"jos\"*')").size(), 1u);
  // The integrity-check command fails if the rebuilt index no longer matches its stored rows.
  ASSERT_TRUE(execute(db, "INSERT INTO bible_fts (bible_fts) VALUES ('integrity-check')"));
}

TEST(OpenStore, NotADatabaseFailsWithSqliteMessage) {
  TempDir d;
  // 4096 bytes of 'x' make a file with no valid SQLite header.
  write_file(d / "x.db", std::string(4096, 'x'));
  fs::create_directory(d / "m");
  auto conn = open_store(d / "x.db", d / "m");
  ASSERT_FALSE(conn);
  // The message is the connection's sqlite3_errmsg, passed on unchanged by database_error.
  EXPECT_EQ(conn.error().message, "file is not a database");
}

TEST(StoreErrors, TextsOfColumnTypeParameterCountAndNoRow) {
  TempDir d;
  fs::create_directory(d / "m");
  auto conn = open_store(d / "x.db", d / "m");
  ASSERT_TRUE(conn);
  sqlite3* db = conn->get();
  ASSERT_TRUE(execute_batch(db, "CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES (NULL, 1);"));

  auto st = query(db, "SELECT a, b FROM t");
  ASSERT_TRUE(st && *st->step());
  // The NULL in column a is rejected as a type error, not read as empty text.
  auto a = st->row().text("a");
  ASSERT_FALSE(a);
  EXPECT_EQ(a.error().message, "Invalid column type Null at index: 0, name: a");
  auto b = st->row().text(1);
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error().message, "Invalid column type Integer at index: 1, name: b");
  // real accepts an integer column and widens it, unlike text.
  EXPECT_EQ(*st->row().real(1), 1.0);

  // Only one value is given for two parameters, so binding fails before the statement runs.
  auto wrong = query(db, "SELECT * FROM t WHERE a = ?1 AND b = ?2", {std::string("x")});
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().message, "Wrong number of parameters passed to query. Got 1, needed 2");
  EXPECT_EQ(no_row_error().error.message, "Query returned no rows");
}

}  // namespace
}  // namespace cr::db
