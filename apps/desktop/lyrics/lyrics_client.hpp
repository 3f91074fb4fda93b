#pragma once
// Song lyrics search over HTTPS. Blocking: run it off the io threads.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"
#include "lyrics/lyrics_hit.hpp"

namespace cr::desktop {

inline constexpr std::string_view kLyricsUserAgent = "Cantoradiant (https://ovra.dev/cantoradiant)";

// How the request reaches the service. The program uses the defaults; tests route
// the connection to a local fake and trust its certificate.
struct LyricsTransport {
  std::string connect_to;  // "host:port:other_host:other_port", empty for none
  std::string ca_file;     // trust this file instead of the system store when set
  std::chrono::milliseconds connect_timeout{10'000};
  std::chrono::milliseconds total_timeout{20'000};
  std::size_t max_body_bytes = std::size_t{8} << 20;
};

// "https://", the service's host, "/api/search?q=" and the form-encoded text.
std::string lyrics_search_url(std::string_view trimmed_query);

// The hits for the query in the service's order; an empty list for a blank query,
// which makes no request. Errors are the texts the song editor shows.
Expected<std::vector<LyricsHit>, std::string> search_lyrics(std::string_view query,
                                                            const LyricsTransport& transport = {});

}  // namespace cr::desktop
