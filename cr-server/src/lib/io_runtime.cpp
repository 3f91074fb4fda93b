/*
 * Runs one io_context on a fixed pool of threads, kept busy by a work guard until the destructor
 * stops and joins them.
 */
#include "cr/server/io_runtime.hpp"

namespace cr::server {

IoRuntime::IoRuntime(int threads) : io_(threads), work_(io_.get_executor()) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { io_.run(); });
}

IoRuntime::~IoRuntime() {
  work_.reset();
  io_.stop();
  for (auto& t : threads_) t.join();
}

}  // namespace cr::server
