/*
 * Formats scripture for display: verse numbers become superscript digits, verses are packed into
 * slide-sized chunks, and passage references are written with English, short or localized book
 * names. chunk_verses_auto formats each verse line and packs whole lines greedily under
 * kChunkBudget characters. Any line over that budget goes to split_long_verse, which breaks it
 * into word pieces that each carry the verse number. The reference functions try the localized map
 * first, then the kBookNames table, then the bare code.
 */
#include "cr/db/controller/scripture_text.hpp"

#include <algorithm>

#include "controller/book_names.hpp"
#include "cr/common/unicode.hpp"

namespace cr::db {

namespace {

// Indexed by digit value, so kSuperscriptDigits[c - '0'] maps an ASCII digit; the code points are
// not contiguous, hence a table rather than an offset.
constexpr std::string_view kSuperscriptDigits[10] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                     "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};

// Linear scan of kBookNames by exact, case-sensitive code; nullptr when absent, which every caller
// turns into a fallback name.
const BookNames* find_book(std::string_view code) {
  for (const BookNames& b : kBookNames)
    if (b.code == code) return &b;
  return nullptr;
}

// The name, a space, the chapter, then ":first" and "-last" when they apply.
std::string format_reference(std::string_view name, const PassageRef& ref) {
  std::string out(name);
  out += ' ';
  out += std::to_string(ref.chapter);
  if (ref.first_verse) {
    out += ':';
    out += std::to_string(*ref.first_verse);
    // A last verse equal to the first is dropped, so 16..16 prints "3:16"; a last verse without a
    // first is ignored, giving just "John 3".
    if (ref.last_verse && *ref.last_verse != *ref.first_verse) {
      out += '-';
      out += std::to_string(*ref.last_verse);
    }
  }
  return out;
}

// A null map and a missing code both give nullopt so callers fall back; the view points into the
// map's own string.
std::optional<std::string_view> localized_name(const BookNameMap* localized, std::string_view code) {
  if (!localized) return std::nullopt;
  auto it = localized->find(std::string(code));
  if (it == localized->end()) return std::nullopt;
  return std::string_view(it->second);
}

// Only an ASCII lowercase first byte is raised, so "abc" becomes "Abc" and a non-ASCII first
// letter is left as is.
std::string upper_first(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// A verse line too long for one slide: word pieces of at most `budget`
// characters (a longer single word stays whole), each behind the number.
void split_long_verse(std::string_view text, std::int64_t number, std::vector<VerseChunk>& out) {
  const std::string sup = superscript_number(number);
  const std::size_t sup_size = count_scalar_values(sup);
  // A piece line is the number, a space and the piece, so 219 minus the number's width keeps it
  // within 220 characters: verse 7 has a one-character number and pieces of up to 218. A number so
  // wide that this would fall under 20 gets a floor of 20.
  const std::size_t budget = sup_size + 20 >= 219 ? 20 : 219 - sup_size;
  std::vector<std::string> pieces;
  std::size_t piece_size = 0;
  // Splitting on any Unicode white space and rejoining with a plain space turns tabs and no-break
  // spaces into ordinary spaces.
  for (std::string_view word : split_unicode_white_space(text)) {
    const std::size_t word_size = count_scalar_values(word);
    // Greedy: a word joins the current piece if it and one space still fit; otherwise it opens a
    // new piece, even when the word alone exceeds the budget.
    if (!pieces.empty() && piece_size + 1 + word_size <= budget) {
      pieces.back() += ' ';
      pieces.back() += word;
      piece_size += 1 + word_size;
    } else {
      pieces.emplace_back(word);
      piece_size = word_size;
    }
  }
  // White space only yields no words; one empty piece still gives the verse a line made of its
  // number and a space.
  if (pieces.empty()) pieces.emplace_back();
  // Each piece becomes its own one-line chunk with first and last verse both set to this verse.
  for (const std::string& piece : pieces) out.push_back(VerseChunk{{sup + " " + piece}, number, number});
}

}  // namespace

std::string superscript_number(std::int64_t n) {
  std::string out;
  for (char c : std::to_string(n)) {
    // A leading minus sign passes through unchanged, so -12 gives '-' followed by the superscript
    // 1 and 2.
    if (c >= '0' && c <= '9')
      out += kSuperscriptDigits[c - '0'];
    else
      out += c;
  }
  return out;
}

std::string format_verse_line(std::string_view verse_text, std::int64_t verse_number) {
  std::string out = superscript_number(verse_number);
  out += ' ';
  out += verse_text;
  return out;
}

// Sizes are counted in Unicode scalar values, not bytes, and each line is charged one extra for
// its separator.
std::vector<VerseChunk> chunk_verses_auto(std::span<const VerseRef> verses) {
  std::vector<VerseChunk> out;
  VerseChunk current;
  std::size_t size = 0;
  // Flushes the open chunk only if it has a line and resets the running size, so empty chunks
  // never reach the result.
  auto emit = [&] {
    if (current.lines.empty()) return;
    out.push_back(std::move(current));
    current = VerseChunk{};
    size = 0;
  };
  for (const VerseRef& v : verses) {
    std::string line = format_verse_line(v.text, v.number);
    const std::size_t n = count_scalar_values(line);
    // An over-budget line first closes the open chunk so verse order is kept, then goes out as
    // word pieces and never shares a chunk.
    if (n > kChunkBudget) {
      emit();
      split_long_verse(v.text, v.number, out);
      continue;
    }
    // With a budget of 220, lines of 100 and 118 give 101, then 101 + 119 = 220, which fits; a
    // second line of 119 would reach 221 and starts a new chunk. The first line of a chunk is
    // always taken.
    if (!current.lines.empty() && size + n + 1 > kChunkBudget) emit();
    if (current.lines.empty()) current.first_verse = v.number;
    current.lines.push_back(std::move(line));
    current.last_verse = v.number;
    size += n + 1;
  }
  emit();
  return out;
}

// Only these two ids, compared case-sensitively, get a map; any other id returns nullptr, so names
// fall back to the table.
const BookNameMap* localized_book_names(std::string_view translation_id) {
  if (translation_id != "ADB1905" && translation_id != "OASD") return nullptr;
  // Built once on first use from each row's localized name; both ids get the same pointer.
  static const BookNameMap names = [] {
    BookNameMap m;
    for (const BookNames& b : kBookNames) m.emplace(b.code, b.localized);
    return m;
  }();
  return &names;
}

std::optional<std::string_view> english_book_name(std::string_view book_code) {
  if (const BookNames* b = find_book(book_code)) return b->english;
  return std::nullopt;
}

std::string short_book_name(std::string_view book_code) {
  if (const BookNames* b = find_book(book_code)) return std::string(b->short_name);
  // An unknown code falls back to the code itself with an ASCII first letter raised, e.g. "abc"
  // gives "Abc".
  return upper_first(book_code);
}

std::string reference_text(const PassageRef& ref, const BookNameMap* localized) {
  if (auto name = localized_name(localized, ref.book)) return format_reference(*name, ref);
  // Without a localized name the English table name is used, or the raw code when the book is
  // unknown, e.g. "XYZ 1:2-3".
  return format_reference(english_book_name(ref.book).value_or(ref.book), ref);
}

std::string short_reference_text(const PassageRef& ref, const BookNameMap* localized) {
  // The short form also prefers the localized name, so for the two localized translations the long
  // and short references match.
  if (auto name = localized_name(localized, ref.book)) return format_reference(*name, ref);
  return format_reference(short_book_name(ref.book), ref);
}

}  // namespace cr::db
