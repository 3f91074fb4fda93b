/*
 * Turns one record of the lyrics service's JSON answer into a LyricsHit, and a hit into the JSON
 * the song editor receives. A record is kept only when plainLyrics is a string with text left
 * after trimming Unicode white space. The other fields fall back to defaults or stay empty when
 * they are missing, empty or of the wrong type, and are otherwise kept as given.
 */
#include "lyrics/lyrics_hit.hpp"

#include "cr/common/unicode.hpp"

namespace cr::desktop {

namespace {

// Gives null for a missing key instead of throwing; callers reach it only after the record is
// known to be an object.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// An empty string counts as absent so the caller's default applies; a string of spaces is kept
// untrimmed, so " t " stays " t ".
std::optional<std::string> non_empty_string(const Json* value) {
  if (value == nullptr || !value->is_string()) return std::nullopt;
  const auto& s = value->get_ref<const std::string&>();
  if (s.empty()) return std::nullopt;
  return s;
}

// Per the tests, json_int gives none for 12.0, 215.5, numeric strings and 9223372036854775808, so
// such ids fall back to 0 and such durations to null.
std::optional<std::int64_t> integer(const Json* value) {
  return value == nullptr ? std::nullopt : json_int(*value);
}

}  // namespace

std::optional<LyricsHit> lyrics_hit_from_json(const Json& record) {
  if (!record.is_object()) return std::nullopt;
  const Json* plain = member(record, "plainLyrics");
  if (plain == nullptr || !plain->is_string()) return std::nullopt;
  // The stored lyrics are trimmed: "  Amazing grace\nhow sweet  \n" becomes "Amazing grace\nhow
  // sweet".
  auto lyrics = trim_unicode_white_space(plain->get_ref<const std::string&>());
  if (lyrics.empty()) return std::nullopt;

  LyricsHit hit;
  hit.plain_lyrics = std::string(lyrics);
  hit.id = integer(member(record, "id")).value_or(0);
  hit.track_name = non_empty_string(member(record, "trackName")).value_or("Untitled");
  hit.artist_name = non_empty_string(member(record, "artistName")).value_or("Unknown artist");
  hit.album_name = non_empty_string(member(record, "albumName"));
  hit.duration_s = integer(member(record, "duration"));
  // True only for a string with non-white text; null, a number or " \n " give false, and the
  // synced text itself is not kept.
  const Json* synced = member(record, "syncedLyrics");
  hit.has_synced = synced != nullptr && synced->is_string() &&
                   !trim_unicode_white_space(synced->get_ref<const std::string&>()).empty();
  return hit;
}

Json lyrics_hit_to_json(const LyricsHit& hit) {
  Json out = Json::object();
  out["id"] = hit.id;
  out["trackName"] = hit.track_name;
  out["artistName"] = hit.artist_name;
  out["albumName"] = json_opt(hit.album_name);
  out["durationS"] = json_opt(hit.duration_s);
  out["plainLyrics"] = hit.plain_lyrics;
  out["hasSynced"] = hit.has_synced;
  return out;
}

}  // namespace cr::desktop
