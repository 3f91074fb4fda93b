#include "cr/db/store.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cr/common/time.hpp"
#include "cr/db/statement.hpp"
#include "cr/db/transaction.hpp"

namespace cr::db {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSchemaMigrationsSql =
    "CREATE TABLE IF NOT EXISTS schema_migrations (\n"
    "           filename TEXT PRIMARY KEY,\n"
    "           applied_at TEXT NOT NULL\n"
    "         )";

// Run after the migrations; IF NOT EXISTS keeps a table that a script already made or rebuilt,
// with its rows.
constexpr std::string_view kBibleFtsSql =
    "\n        CREATE VIRTUAL TABLE IF NOT EXISTS bible_fts USING fts5(\n"
    "          translation_id UNINDEXED,\n"
    "          book_id UNINDEXED,\n"
    "          chapter UNINDEXED,\n"
    "          verse UNINDEXED,\n"
    "          verse_text,\n"
    "          tokenize = 'unicode61 remove_diacritics 2'\n"
    "        );\n"
    "        ";

constexpr std::string_view kBreakpoint = "--> statement-breakpoint";

// Rejects bad lead or continuation bytes, truncated sequences, overlong forms, surrogates and
// values above U+10FFFF. Example: C3 A9 gives len 2, c = 0xC3 & 0x1F = 0x03, then (0x03 << 6) |
// 0x29 = 0xE9, which is at least 0x80 and passes; C0 80 gives c = 0 and fails as overlong.
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    std::uint32_t c = len == 1 ? b : b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
      auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) return false;
      c = (c << 6) | (cb & 0x3F);
    }
    if ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

StoreResult<std::string> read_script(const fs::path& path) {
  std::error_code ec;
  // A folder whose name ends in .sql is reported with EISDIR's message instead of being read as a
  // file.
  if (fs::is_directory(path, ec)) return wrapped_error(std::generic_category().message(EISDIR));
  std::ifstream in(path, std::ios::binary);
  // Falls back to ENOENT's message when the failed open left errno at zero.
  if (!in) return wrapped_error(std::generic_category().message(errno ? errno : ENOENT));
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return wrapped_error(std::generic_category().message(EIO));
  std::string text = ss.str();
  if (!valid_utf8(text)) return wrapped_error("stream did not contain valid UTF-8");
  return text;
}

std::string_view trim_ascii_space(std::string_view s) {
  auto sp = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && sp(s.front())) s.remove_prefix(1);
  while (!s.empty() && sp(s.back())) s.remove_suffix(1);
  return s;
}

// N markers give N + 1 pieces, empty ones included; e.g. "a--> statement-breakpointb" gives "a"
// and "b". Empty pieces are skipped by apply_script.
std::vector<std::string_view> split_pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (;;) {
    auto at = text.find(kBreakpoint);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + kBreakpoint.size());
  }
  return pieces;
}

StoreResult<void> apply_script(sqlite3* db, const std::string& name, std::string_view text) {
  // The pieces, the record row and the commit stand or fall together.
  return in_transaction(db, [&]() -> StoreResult<void> {
    for (std::string_view piece : split_pieces(text)) {
      piece = trim_ascii_space(piece);
      // A piece may hold several statements, so it runs as a batch rather than as one prepared
      // statement.
      if (!piece.empty()) CR_TRY(execute_batch(db, piece));
    }
    CR_TRY(execute(db, "INSERT INTO schema_migrations (filename, applied_at) VALUES (?1, ?2)",
                   {name, format_rfc3339_exact(now_utc())}));
    return {};
  });
}

// The count statement is finished before the script runs: a statement still
// reading would make DROP TABLE in the script fail with "database table is locked".
StoreResult<bool> already_applied(sqlite3* db, const std::string& name) {
  CR_ASSIGN(Statement count, query(db, "SELECT count(*) FROM schema_migrations WHERE filename = ?1", {name}));
  CR_ASSIGN(bool has_row, count.step());
  // count(*) yields one row even when nothing matches, so no row at all is treated as an error.
  if (!has_row) return no_row_error();
  CR_ASSIGN(std::int64_t applied, count.row().i64(0));
  return applied > 0;
}

}  // namespace

// Expects a connection from connect_store_file; makes the bookkeeping table first so the applied
// checks below can query it.
StoreResult<void> run_migrations(sqlite3* db, const fs::path& migrations_dir) {
  CR_TRY(execute_batch(db, kSchemaMigrationsSql));

  std::vector<std::string> paths;
  std::error_code ec;
  fs::directory_iterator it(migrations_dir, ec);
  if (ec) return wrapped_error(ec.message());
  // increment(ec) is used instead of ++ so that read errors come back as values rather than
  // exceptions.
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return wrapped_error(ec.message());
    const fs::path& p = it->path();
    std::string name = p.filename().string();
    auto dot = name.rfind('.');
    // The extension must be exactly lowercase "sql", and a name starting with its only dot is
    // skipped: "0003_extra.SQL", "sql" and ".sql" are all ignored.
    if (dot == std::string::npos || dot == 0 || name.substr(dot + 1) != "sql") continue;
    paths.push_back(p.string());
  }
  if (ec) return wrapped_error(ec.message());
  // Plain byte order of the paths, all in one folder: "0010_x.sql" comes before "10_x.sql", then
  // "9_x.sql", "B.sql", "a.sql".
  std::sort(paths.begin(), paths.end());

  for (const std::string& path : paths) {
    std::string name = fs::path(path).filename().string();
    // Applied state is looked up by file name, not position, so a new script that sorts before
    // already applied ones still runs on the next open.
    CR_ASSIGN(bool applied, already_applied(db, name));
    if (applied) continue;
    CR_ASSIGN(std::string text, read_script(path));
    CR_TRY(apply_script(db, name, text));
  }
  return {};
}

StoreResult<Connection> connect_store_file(const std::string& path, int open_flags) {
  sqlite3* raw = nullptr;
  // SQLITE_OPEN_NOMUTEX drops SQLite's per-connection locking, so one connection must not be used
  // by two threads at once.
  int rc = sqlite3_open_v2(path.c_str(), &raw, open_flags | SQLITE_OPEN_NOMUTEX, nullptr);
  // The handle is owned before rc is checked, because SQLite can return a handle even from a
  // failed open, and it must still be closed.
  Connection conn(raw);
  if (rc != SQLITE_OK) return unexpected(database_error(raw));
  sqlite3_extended_result_codes(raw, 1);
  // Waits up to 5000 ms on a locked database before a statement fails as busy.
  sqlite3_busy_timeout(raw, 5000);
  CR_TRY(execute_batch(raw, "PRAGMA synchronous = NORMAL"));
  CR_TRY(execute_batch(raw, "PRAGMA foreign_keys = ON"));
  CR_TRY(execute_batch(raw, "PRAGMA busy_timeout = 5000"));
  return conn;
}

StoreResult<Connection> open_store(const fs::path& db_file, const fs::path& migrations_dir) {
  const std::string& path = db_file.native();
  // The path is handed to SQLite as a C string, so a zero byte would cut it short and open a
  // different file.
  if (path.find('\0') != std::string::npos) {
    return wrapped_error("path contains a zero byte");
  }
  CR_ASSIGN(Connection conn, connect_store_file(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI));
  sqlite3* raw = conn.get();
  // WAL mode is set before any migration runs, and is stored in the database file.
  CR_TRY(execute_batch(raw, "PRAGMA journal_mode = WAL"));
  CR_TRY(run_migrations(raw, migrations_dir));
  CR_TRY(execute_batch(raw, kBibleFtsSql));
  return conn;
}

}  // namespace cr::db
