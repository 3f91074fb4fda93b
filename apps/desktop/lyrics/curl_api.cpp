/*
 * Loads libcurl at run time and fills a CurlApi with its functions once, calling global_init only
 * when no lookup reported an error.
 */
#include "lyrics/curl_api.hpp"

#include "cr/common/shared_library.hpp"

namespace cr::desktop {
namespace {

Expected<CurlApi, std::string> open_curl() {
  CR_ASSIGN(void* library, open_shared_library(CR_CURL_SONAME));
  CurlApi c;
  std::string error;
#define CR_CURL_TAKE(field, function) take_function(library, #function, c.field, error);
  // One take_function call for each listed function, each filling its field; a non-empty error
  // afterwards fails the whole load.
  CR_CURL_FUNCTIONS(CR_CURL_TAKE)
#undef CR_CURL_TAKE
  if (!error.empty()) return unexpected(std::move(error));
  c.global_init(CURL_GLOBAL_DEFAULT);
  return c;
}

}  // namespace

const Expected<CurlApi, std::string>& curl_api() {
  // A function-local static, so the library is opened on the first call only, and a failure is
  // kept and returned on every later call.
  static const Expected<CurlApi, std::string> api = open_curl();
  return api;
}

}  // namespace cr::desktop
