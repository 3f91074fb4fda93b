#pragma once
// The record the song editor saves, read from a command argument.
#include <array>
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

// The keys in record order (an array of values is read in this order).
inline constexpr std::array<std::string_view, 14> kSongInputFields = {
    "id",    "title",          "author",        "copyright",   "ccliNumber", "themes",   "keySignature",
    "tempoBpm", "notes", "defaultThemeId", "linesPerSlide", "slideMode", "sections",   "arrangement"};
inline constexpr std::array<std::string_view, 3> kSectionInputFields = {"label", "kind", "text"};

// Reads the record's fields; the error is the reason, naming the field.
ArgResult<SongInput> read_song_input(const Json& record);

// What the store writes: the song's fields with every section cut into slides.
db::SongSave song_save_from_input(SongInput input);

}  // namespace cr::desktop
