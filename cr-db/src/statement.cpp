/*
 * Wraps SQLite's C API for prepared statements. Statement owns one compiled statement and
 * finalizes it when destroyed, binds a vector of SqlValue by position and steps through result
 * rows. Row reads the current row's columns with strict type checks and returns a StoreError
 * instead of converting between types. query prepares and binds; execute also runs the statement
 * to the end and returns the change count; execute_batch runs a text of several statements in
 * turn. Database errors carry the connection's sqlite3_errmsg text.
 */
#include "cr/db/statement.hpp"

#include "cr/db/connection.hpp"

namespace cr::db {

// sqlite3_close_v2 does not fail while statements are still open; the handle is closed once the
// last of them is finalized.
void ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

StoreError database_error(sqlite3* db) {
  // A null handle comes from an open that could not even allocate a connection, so there is no
  // message to ask SQLite for.
  return StoreError{StoreError::Kind::Database, db ? sqlite3_errmsg(db) : "out of memory"};
}

StoreResult<Statement> Statement::prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* s = nullptr;
  // The byte length is passed so the string_view need not end in a zero byte; the tail pointer is
  // null, so any text after the first statement is ignored.
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s, nullptr);
  if (rc != SQLITE_OK) {
    // On failure s may still be null, and finalizing a null statement does nothing.
    sqlite3_finalize(s);
    return unexpected(database_error(db));
  }
  // Text holding only whitespace or comments compiles with SQLITE_OK but gives no statement.
  if (!s) return store_fail(StoreError::Kind::Database, "not an SQL statement");
  return Statement(db, s);
}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

StoreResult<void> Statement::bind_all(const std::vector<SqlValue>& params) {
  // This is the largest parameter index, not the number of distinct markers: "?2 ... ?6" needs six
  // values even though ?1 never appears.
  int needed = sqlite3_bind_parameter_count(stmt_);
  if (static_cast<int>(params.size()) != needed) {
    return store_fail(StoreError::Kind::ParameterCount,
                      "Wrong number of parameters passed to query. Got " + std::to_string(params.size()) +
                          ", needed " + std::to_string(needed));
  }
  for (int i = 0; i < needed; ++i) {
    const SqlValue& v = params[static_cast<std::size_t>(i)];
    int rc = SQLITE_OK;
    switch (v.type) {
      case SqlValue::Type::Null: rc = sqlite3_bind_null(stmt_, i + 1); break;
      case SqlValue::Type::Integer: rc = sqlite3_bind_int64(stmt_, i + 1, v.i); break;
      case SqlValue::Type::Real: rc = sqlite3_bind_double(stmt_, i + 1, v.r); break;
      case SqlValue::Type::Text:
        // SQLITE_TRANSIENT makes SQLite copy the text, so params may be destroyed after binding.
        // SQLite parameter indexes start at 1, hence i + 1.
        rc = sqlite3_bind_text(stmt_, i + 1, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) return unexpected(database_error(db_));
  }
  return {};
}

// true means a row is ready to read through row(); false means the statement has finished.
StoreResult<bool> Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return unexpected(database_error(db_));
}

// Steps to the end and drops every row, for statements run only for their effect.
StoreResult<void> Statement::run() {
  for (;;) {
    CR_ASSIGN(bool more, step());
    if (!more) return {};
  }
}

// Row only borrows the raw statement: it is valid while this Statement lives, and its values
// change on the next step.
Row Statement::row() const { return Row(stmt_); }

int Statement::column_index(std::string_view name) const { return Row(stmt_).index(name); }

// Exact, case-sensitive match on the column name; with duplicate names the first one wins. -1 for
// an unknown name is later rejected by the index check as a missing column.
int Row::index(std::string_view name) const {
  int n = sqlite3_column_count(s_);
  for (int i = 0; i < n; ++i) {
    const char* c = sqlite3_column_name(s_, i);
    if (c && name == c) return i;
  }
  return -1;
}

namespace {
const char* type_name(int t) {
  switch (t) {
    case SQLITE_NULL: return "Null";
    case SQLITE_INTEGER: return "Integer";
    case SQLITE_FLOAT: return "Real";
    case SQLITE_TEXT: return "Text";
    default: return "Blob";
  }
}
}  // namespace

// Gives, for example, "Invalid column type Null at index: 0, name: a".
Unexpected<StoreError> Row::type_error(int i) const {
  const char* name = sqlite3_column_name(s_, i);
  return store_fail(StoreError::Kind::ColumnType,
                    std::string("Invalid column type ") + type_name(sqlite3_column_type(s_, i)) +
                        " at index: " + std::to_string(i) + ", name: " + (name ? name : ""));
}

Unexpected<StoreError> Row::missing_column(int i) const {
  return store_fail(StoreError::Kind::ColumnType, "Invalid column index: " + std::to_string(i));
}

// Expands to an early return from the calling accessor when i is outside the result's columns.
#define CR_CHECK_INDEX(i) \
  if ((i) < 0 || (i) >= sqlite3_column_count(s_)) return missing_column(i)

StoreResult<std::string> Row::text(int i) const {
  CR_CHECK_INDEX(i);
  // No coercion: an integer or NULL in the column is an error, not text.
  if (sqlite3_column_type(s_, i) != SQLITE_TEXT) return type_error(i);
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
  // The byte count is used so embedded zero bytes survive; the null pointer case yields an empty
  // string.
  return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s_, i)));
}

StoreResult<std::optional<std::string>> Row::opt_text(int i) const {
  CR_CHECK_INDEX(i);
  // NULL becomes an empty optional; any other non-text type still fails through text().
  if (is_null(i)) return std::optional<std::string>{};
  CR_ASSIGN(std::string s, text(i));
  return std::optional<std::string>(std::move(s));
}

StoreResult<std::int64_t> Row::i64(int i) const {
  CR_CHECK_INDEX(i);
  if (sqlite3_column_type(s_, i) != SQLITE_INTEGER) return type_error(i);
  return static_cast<std::int64_t>(sqlite3_column_int64(s_, i));
}

StoreResult<std::optional<std::int64_t>> Row::opt_i64(int i) const {
  CR_CHECK_INDEX(i);
  if (is_null(i)) return std::optional<std::int64_t>{};
  CR_ASSIGN(std::int64_t v, i64(i));
  return std::optional<std::int64_t>(v);
}

StoreResult<double> Row::real(int i) const {
  CR_CHECK_INDEX(i);
  int t = sqlite3_column_type(s_, i);
  // An integer column is also accepted and widened, so a stored 1 reads as 1.0.
  if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return type_error(i);
  return sqlite3_column_double(s_, i);
}

StoreResult<std::optional<double>> Row::opt_real(int i) const {
  CR_CHECK_INDEX(i);
  if (is_null(i)) return std::optional<double>{};
  CR_ASSIGN(double v, real(i));
  return std::optional<double>(v);
}

// Flags are stored as integers; any nonzero value is true.
StoreResult<bool> Row::flag(int i) const {
  CR_ASSIGN(std::int64_t v, i64(i));
  return v != 0;
}

StoreResult<void> execute_batch(sqlite3* db, std::string_view sql) {
  const char* p = sql.data();
  const char* end = sql.data() + sql.size();
  while (p < end) {
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    // tail is set to the first byte after the statement just compiled, so each pass handles one
    // statement.
    int rc = sqlite3_prepare_v2(db, p, static_cast<int>(end - p), &s, &tail);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(s);
      return unexpected(database_error(db));
    }
    // A null s means the rest of the text was only whitespace or comments.
    if (s) {
      // Result rows are stepped through and discarded.
      do rc = sqlite3_step(s);
      while (rc == SQLITE_ROW);
      sqlite3_finalize(s);
      if (rc != SQLITE_DONE) return unexpected(database_error(db));
    }
    // Stops when the tail does not advance, so the loop cannot spin on the same text.
    if (!tail || tail == p) break;
    p = tail;
  }
  return {};
}

StoreResult<Statement> query(sqlite3* db, std::string_view sql, const std::vector<SqlValue>& params) {
  CR_ASSIGN(Statement st, Statement::prepare(db, sql));
  // If binding fails, st is destroyed here and its statement finalized.
  CR_TRY(st.bind_all(params));
  return st;
}

StoreResult<int> execute(sqlite3* db, std::string_view sql, const std::vector<SqlValue>& params) {
  CR_ASSIGN(Statement st, query(db, sql, params));
  CR_TRY(st.run());
  // sqlite3_changes counts the rows changed by the most recent INSERT, UPDATE or DELETE on this
  // connection.
  return sqlite3_changes(db);
}

}  // namespace cr::db
