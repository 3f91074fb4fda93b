#pragma once
#include <memory>

struct sqlite3;

namespace cr::db {

struct ConnectionCloser {
  void operator()(sqlite3* db) const;
};

// The one store connection; closed when the owner lets go of it.
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

}  // namespace cr::db
