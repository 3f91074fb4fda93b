/*
 * Searches the lyrics service over HTTPS with libcurl loaded at run time, and turns its JSON array
 * into LyricsHit values. search_lyrics trims the query, builds the URL with form_encode and runs
 * one GET. Its header and body callbacks share an Exchange: the header callback aborts on a
 * non-2xx final status, and the body callback aborts past the size limit. The outcome then becomes
 * an error message chosen by status, timeout, reachability and parse result, or the list of hits.
 */
#include "lyrics/lyrics_client.hpp"

#include <memory>

#include "cr/common/json.hpp"
#include "cr/common/unicode.hpp"
#include "lyrics/curl_api.hpp"
#include "lyrics/form_encode.hpp"

namespace cr::desktop {

namespace {

// From lyrics_service.json, through the build.
constexpr std::string_view kLyricsHost = CR_LYRICS_HOST;

// State shared by both callbacks through HEADERDATA and WRITEDATA; it lives on search_lyrics's
// stack for the single transfer.
struct Exchange {
  CURL* curl = nullptr;
  std::string body;
  std::size_t max_body = 0;
  bool body_too_large = false;
  bool status_refused = false;  // a head with a status outside 2xx; its body is not read
};

bool is_success(long status) { return status >= 200 && status <= 299; }

// The blank line that ends the final head: stop there when the status is not 2xx.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  const std::string_view line(data, n);
  // A line holding only CRLF or LF ends a head; the status is read only at that point.
  if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_api()->easy_getinfo(ex->curl, CURLINFO_RESPONSE_CODE, &status);
    // Statuses below 200, such as an interim 100 head, pass through so that the final head is
    // still checked. Returning 0 instead of n makes libcurl abort the transfer.
    if (status >= 200 && !is_success(status)) {
      ex->status_refused = true;
      return 0;
    }
  }
  return n;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* ex = static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  // The limit is checked before appending, so body never exceeds max_body: with a limit of 1000,
  // 900 bytes held and 200 more arriving, the transfer aborts.
  if (ex->body.size() + n > ex->max_body) {
    ex->body_too_large = true;
    return 0;
  }
  ex->body.append(data, n);
  return n;
}

}  // namespace

std::string lyrics_search_url(std::string_view trimmed_query) {
  return "https://" + std::string(kLyricsHost) + "/api/search?q=" + form_encode(trimmed_query);
}

Expected<std::vector<LyricsHit>, std::string> search_lyrics(std::string_view query,
                                                            const LyricsTransport& transport) {
  const std::string host(kLyricsHost);
  const auto trimmed = trim_unicode_white_space(query);
  // A query of only white space gives an empty result without loading libcurl.
  if (trimmed.empty()) return std::vector<LyricsHit>{};

  if (!curl_api()) return unexpected("Could not load libcurl: " + curl_api().error());
  const CurlApi& api = *curl_api();
  // easy_cleanup runs on every return path once the handle exists.
  std::unique_ptr<CURL, decltype(api.easy_cleanup)> curl(api.easy_init(), api.easy_cleanup);
  if (!curl) return unexpected(std::string("Could not create the HTTP client"));

  Exchange ex;
  ex.curl = curl.get();
  ex.max_body = transport.max_body_bytes;
  const std::string url = lyrics_search_url(trimmed);
  curl_slist* connect_to = nullptr;
  if (!transport.connect_to.empty()) connect_to = api.slist_append(nullptr, transport.connect_to.c_str());
  // Owns the list; a unique_ptr holding null does not call its deleter.
  std::unique_ptr<curl_slist, decltype(api.slist_free_all)> connect_to_guard(connect_to, api.slist_free_all);

  CURL* c = curl.get();
  api.easy_setopt(c, CURLOPT_URL, url.c_str());
  api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  api.easy_setopt(c, CURLOPT_USERAGENT, std::string(kLyricsUserAgent).c_str());
  api.easy_setopt(c, CURLOPT_HTTPGET, 1L);
  api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Both durations are passed as long milliseconds, as the _MS options take them.
  api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transport.connect_timeout.count()));
  api.easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(transport.total_timeout.count()));
  api.easy_setopt(c, CURLOPT_HEADERFUNCTION, &on_header);
  api.easy_setopt(c, CURLOPT_HEADERDATA, &ex);
  api.easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  api.easy_setopt(c, CURLOPT_WRITEDATA, &ex);
  if (connect_to != nullptr) api.easy_setopt(c, CURLOPT_CONNECT_TO, connect_to);
  if (!transport.ca_file.empty()) api.easy_setopt(c, CURLOPT_CAINFO, transport.ca_file.c_str());

  // Errors from perform are mapped below, after the status is read, because a refused head also
  // ends perform with an error code.
  const CURLcode rc = api.easy_perform(c);
  long status = 0;
  api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);

  // A refused status takes precedence over the abort code it caused; a completed non-2xx transfer
  // gives the same message, e.g. "<host> returned 404".
  if (ex.status_refused || (rc == CURLE_OK && !is_success(status)))
    return unexpected(host + " returned " + std::to_string(status));
  if (rc == CURLE_OPERATION_TIMEDOUT) return unexpected(host + " timed out");
  // A status of 0 means no response head arrived.
  if (status == 0) return unexpected("Could not reach " + host);
  const std::string unexpected_response = "Unexpected response from " + host;
  // Any other transfer error, including the abort at the body limit, is reported as an unexpected
  // response.
  if (rc != CURLE_OK || ex.body_too_large) return unexpected(unexpected_response);

  // Duplicate keys are accepted; anything but an array is rejected.
  auto parsed = parse_json_strict(ex.body, {.allow_duplicate_keys = true});
  if (!parsed || !parsed->is_array()) return unexpected(unexpected_response);
  std::vector<LyricsHit> hits;
  for (const auto& record : *parsed) {
    // Records that lyrics_hit_from_json rejects are skipped and do not fail the search.
    if (auto hit = lyrics_hit_from_json(record)) hits.push_back(std::move(*hit));
  }
  return hits;
}

}  // namespace cr::desktop
