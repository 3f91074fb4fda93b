#pragma once
// The libcurl functions the lyrics search uses, taken from the library at the
// first search: linked into the program, libcurl and its protocol libraries add
// to every start.
#include <curl/curl.h>

#include <string>

#include "cr/common/expected.hpp"

namespace cr::desktop {

// X(field, function) for each function used. The fields are named without the
// prefix: curl.h defines some of the functions' names as macros.
#define CR_CURL_FUNCTIONS(X)              \
  X(global_init, curl_global_init)        \
  X(easy_init, curl_easy_init)            \
  X(easy_cleanup, curl_easy_cleanup)      \
  X(easy_setopt, curl_easy_setopt)        \
  X(easy_perform, curl_easy_perform)      \
  X(easy_getinfo, curl_easy_getinfo)      \
  X(slist_append, curl_slist_append)      \
  X(slist_free_all, curl_slist_free_all)

struct CurlApi {
#define CR_CURL_FIELD(field, function) decltype(&::function) field = nullptr;
  CR_CURL_FUNCTIONS(CR_CURL_FIELD)
#undef CR_CURL_FIELD
};

// Opened and globally initialised once; the loader's message when libcurl or one
// of the functions is missing.
const Expected<CurlApi, std::string>& curl_api();

}  // namespace cr::desktop
