#pragma once
// The one statement helper: prepare, bind, step and read columns with the
// store's error texts.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/db/store_error.hpp"

namespace cr::db {

// A value to bind. NULL, integer, real or text.
struct SqlValue {
  enum class Type { Null, Integer, Real, Text };
  Type type = Type::Null;
  std::int64_t i = 0;
  double r = 0;
  std::string s;

  SqlValue() = default;
  SqlValue(std::nullptr_t) {}
  SqlValue(std::int64_t v) : type(Type::Integer), i(v) {}
  SqlValue(int v) : type(Type::Integer), i(v) {}
  SqlValue(bool v) : type(Type::Integer), i(v ? 1 : 0) {}
  SqlValue(double v) : type(Type::Real), r(v) {}
  SqlValue(std::string v) : type(Type::Text), s(std::move(v)) {}
  SqlValue(std::string_view v) : type(Type::Text), s(v) {}
  SqlValue(const char* v) : type(Type::Text), s(v) {}
  template <class T>
  SqlValue(const std::optional<T>& v) {
    if (v) *this = SqlValue(*v);
  }
};

StoreError database_error(sqlite3* db);

class Row;

class Statement {
 public:
  static StoreResult<Statement> prepare(sqlite3* db, std::string_view sql);

  Statement(Statement&& o) noexcept : db_(o.db_), stmt_(o.stmt_) { o.stmt_ = nullptr; }
  Statement& operator=(Statement&&) = delete;
  ~Statement();

  // Binds ?1..?N; a count other than the statement's is a parameter-count error.
  StoreResult<void> bind_all(const std::vector<SqlValue>& params);

  // True with a row, false when done.
  StoreResult<bool> step();
  // Runs to completion, ignoring rows.
  StoreResult<void> run();
  Row row() const;

  int column_index(std::string_view name) const;  // -1 when missing
  sqlite3_stmt* raw() const { return stmt_; }

 private:
  Statement(sqlite3* db, sqlite3_stmt* s) : db_(db), stmt_(s) {}
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// Reads the current row; by position or by column name.
class Row {
 public:
  explicit Row(sqlite3_stmt* s) : s_(s) {}

  StoreResult<std::string> text(int i) const;
  StoreResult<std::optional<std::string>> opt_text(int i) const;
  StoreResult<std::int64_t> i64(int i) const;
  StoreResult<std::optional<std::int64_t>> opt_i64(int i) const;
  // Integers read as reals.
  StoreResult<double> real(int i) const;
  StoreResult<std::optional<double>> opt_real(int i) const;
  StoreResult<bool> flag(int i) const;  // integer, non-zero is true

  StoreResult<std::string> text(std::string_view name) const { return text(index(name)); }
  StoreResult<std::optional<std::string>> opt_text(std::string_view name) const { return opt_text(index(name)); }
  StoreResult<std::int64_t> i64(std::string_view name) const { return i64(index(name)); }
  StoreResult<std::optional<std::int64_t>> opt_i64(std::string_view name) const { return opt_i64(index(name)); }
  StoreResult<double> real(std::string_view name) const { return real(index(name)); }
  StoreResult<std::optional<double>> opt_real(std::string_view name) const { return opt_real(index(name)); }
  StoreResult<bool> flag(std::string_view name) const { return flag(index(name)); }

  bool is_null(int i) const { return sqlite3_column_type(s_, i) == SQLITE_NULL; }
  int index(std::string_view name) const;

 private:
  Unexpected<StoreError> type_error(int i) const;
  Unexpected<StoreError> missing_column(int i) const;
  sqlite3_stmt* s_;
};

// Runs a text of one or more statements, each in turn, stopping at the first failure.
StoreResult<void> execute_batch(sqlite3* db, std::string_view sql);

// Prepares, binds and runs a single statement; gives the number of changed rows.
StoreResult<int> execute(sqlite3* db, std::string_view sql, const std::vector<SqlValue>& params = {});

// Prepares and binds; then call step()/row() or use query_all.
StoreResult<Statement> query(sqlite3* db, std::string_view sql, const std::vector<SqlValue>& params = {});

// Maps every row with `read` (Row -> StoreResult<T>).
template <class T, class F>
StoreResult<std::vector<T>> collect_rows(Statement& st, F&& read) {
  std::vector<T> out;
  for (;;) {
    auto more = st.step();
    if (!more) return unexpected(std::move(more).error());
    if (!*more) break;
    auto item = read(st.row());
    if (!item) return unexpected(std::move(item).error());
    out.push_back(std::move(item).value());
  }
  return out;
}

// The first row mapped with `read`, or none.
template <class T, class F>
StoreResult<std::optional<T>> first_row(Statement& st, F&& read) {
  auto more = st.step();
  if (!more) return unexpected(std::move(more).error());
  if (!*more) return std::optional<T>{};
  auto item = read(st.row());
  if (!item) return unexpected(std::move(item).error());
  return std::optional<T>(std::move(item).value());
}

}  // namespace cr::db
