#pragma once
// Scripture text for slides: verse lines with superscript numbers, automatic
// chunking of passages, book names and references.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cr::db {

// The number in superscript digits; other characters (a minus sign) unchanged.
std::string superscript_number(std::int64_t n);
// The superscript number, one space, the text.
std::string format_verse_line(std::string_view verse_text, std::int64_t verse_number);

struct VerseRef {
  std::string_view text;
  std::int64_t number = 0;
};

struct VerseChunk {
  std::vector<std::string> lines;
  std::int64_t first_verse = 0;
  std::int64_t last_verse = 0;
  bool operator==(const VerseChunk&) const = default;
};

// Lines of one slide may total 220 characters, each line counting its length
// plus one; a verse line longer than that is split into word pieces, each a
// chunk of its own beginning with the verse number.
inline constexpr std::size_t kChunkBudget = 220;
std::vector<VerseChunk> chunk_verses_auto(std::span<const VerseRef> verses);

using BookNameMap = std::unordered_map<std::string, std::string>;

// The translation's own book names; only "ADB1905" and "OASD" have them.
const BookNameMap* localized_book_names(std::string_view translation_id);
std::optional<std::string_view> english_book_name(std::string_view book_code);
// The label name of the code ("Jn", "1co").
std::string short_book_name(std::string_view book_code);

struct PassageRef {
  std::string book;  // three-character code
  std::int64_t chapter = 0;
  std::optional<std::int64_t> first_verse;
  std::optional<std::int64_t> last_verse;
};

// "John 3:16-18": the localized name when the map has the code, else the
// English name, else the code.
std::string reference_text(const PassageRef& ref, const BookNameMap* localized);
// "Jn 3:16-18": the localized name when the map has the code, else the short name.
std::string short_reference_text(const PassageRef& ref, const BookNameMap* localized);
// The passage label the scripture commands title a presentation with.
inline std::string book_display_name(const PassageRef& ref, const BookNameMap* localized) {
  return reference_text(ref, localized);
}

}  // namespace cr::db
