#pragma once
#include <string>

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

}  // namespace cr::db
