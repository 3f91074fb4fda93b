#pragma once
// The record the song editor saves, read from a command argument.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/db/repos/songs.hpp"
#include "dispatch/args.hpp"

namespace cr::desktop {

struct SectionInput {
  std::string label;
  std::string kind;
  std::string text;  // lyrics, lines separated by line feeds
};

struct SongInput : db::SongFields {
  std::vector<SectionInput> sections;
  // Positions in `sections`; none: every section once, in order.
  std::optional<std::vector<std::uint64_t>> arrangement;
};

// The record "songs:save" reads; its sections are SectionInput records.
extern const Record<SongInput> kSongInput;

// What the store writes: the song's fields with every section cut into slides.
db::SongSave song_save_from_input(SongInput input);

}  // namespace cr::desktop
