#pragma once
// One search result of the lyrics service, as the song editor receives it.
#include <cstdint>
#include <optional>
#include <string>

#include "cr/common/json.hpp"

namespace cr::desktop {

struct LyricsHit {
  std::int64_t id = 0;
  std::string track_name;
  std::string artist_name;
  std::optional<std::string> album_name;
  std::optional<std::int64_t> duration_s;
  std::string plain_lyrics;
  bool has_synced = false;
};

// One record of the service's answer; none when it is not an object or has no
// lyrics text worth showing.
std::optional<LyricsHit> lyrics_hit_from_json(const Json& record);

// {"id","trackName","artistName","albumName","durationS","plainLyrics","hasSynced"}
Json lyrics_hit_to_json(const LyricsHit& hit);

}  // namespace cr::desktop
