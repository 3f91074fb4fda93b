#pragma once
#include <string>
#include <type_traits>

#include "cr/common/expected.hpp"

namespace cr::db {

// What every store operation gives on failure; `message` reaches command
// replies and the boot-failure line unchanged.
struct StoreError {
  enum class Kind { Database, NoRow, ColumnType, ParameterCount, Wrapped };
  Kind kind = Kind::Database;
  std::string message;
};

template <class T>
using StoreResult = Expected<T, StoreError>;

inline Unexpected<StoreError> store_fail(StoreError::Kind kind, std::string message) {
  return {StoreError{kind, std::move(message)}};
}
inline Unexpected<StoreError> no_row_error() {
  return store_fail(StoreError::Kind::NoRow, "Query returned no rows");
}
inline Unexpected<StoreError> wrapped_error(std::string message) {
  return store_fail(StoreError::Kind::Wrapped, std::move(message));
}

// The result with its store error given as the error's text, for callers
// whose failures are texts.
template <class T>
Expected<T, std::string> with_error_text(StoreResult<T> r) {
  if (!r) return unexpected(std::move(r).error().message);
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return std::move(r).value();
  }
}

}  // namespace cr::db
