// The deck of one schedule item, by presentation type.
#include <algorithm>

#include "cr/common/unicode.hpp"
#include "cr/common/uuid.hpp"
#include "cr/db/controller/deck.hpp"
#include "cr/db/controller/scripture_text.hpp"
#include "cr/db/repos/bibles.hpp"
#include "cr/db/repos/media.hpp"
#include "cr/db/repos/songs.hpp"
#include "cr/db/statement.hpp"

namespace cr::db {

namespace {

using Deck = std::vector<Slide>;

// The trimmed text with a prefix, or none when nothing is left.
std::optional<std::string> trimmed_with(std::string_view prefix, const std::optional<std::string>& value) {
  // A missing value and one that is only white space both give none; for example, prefix "By: "
  // with "  text " gives "By: text".
  if (!value) return std::nullopt;
  std::string_view t = trim_unicode_white_space(*value);
  if (t.empty()) return std::nullopt;
  return std::string(prefix) + std::string(t);
}

// Pairs the loaded presentation with its payload, parsed once, so the deck builders read keys from
// JSON rather than from the stored text.
struct ItemPresentation {
  Presentation presentation;
  Json payload;
};

// The item's presentation of that type with its parsed payload.
StoreResult<std::optional<ItemPresentation>> item_presentation(sqlite3* db, const ScheduleItemView& item,
                                                               std::string_view type) {
  using Result = std::optional<ItemPresentation>;
  // An item without a presentation, or with one of another type, gives no item presentation; store
  // errors are passed on.
  CR_ASSIGN(auto p, get_item_presentation(db, item.id, type));
  if (!p) return Result{};
  // The builders below check the parsed payload's shape, for example with is_object, before they
  // read keys.
  Json payload = parse_payload(p->payload);
  return Result(ItemPresentation{std::move(*p), std::move(payload)});
}

// The theme a presentation names, else the default of its type.
StoreResult<Theme> presentation_theme(sqlite3* db, const std::optional<std::string>& theme_id,
                                      std::string_view type) {
  // A named theme that no longer exists falls back to the type's default instead of failing.
  if (theme_id) {
    CR_ASSIGN(auto theme, get_theme(db, *theme_id));
    if (theme) return std::move(*theme);
  }
  return type_default_theme(db, type);
}

// Sections in singing order: the default arrangement's identifiers when it
// parses, else every section in sort order.
StoreResult<std::vector<std::pair<std::string, std::string>>> used_sections(sqlite3* db, const std::string& song_id) {
  // The sections are read in sort_order and become (id, label) pairs.
  CR_ASSIGN(Statement st, Statement::prepare(db, "SELECT id, label FROM song_sections WHERE song_id = ?1 ORDER BY sort_order ASC"));
  CR_ASSIGN(auto sections, collect_string_pairs(st, {song_id}));
  // The arrangement is kept as a result so that NoRow, meaning there is no default arrangement,
  // can be told apart from real failures.
  auto arrangement = get_default_arrangement(db, song_id);
  if (!arrangement) {
    if (arrangement.error().kind != StoreError::Kind::NoRow) return unexpected(std::move(arrangement).error());
    return sections;
  }
  auto ids = parse_string_list(*arrangement);
  // An arrangement text that does not parse as a list of strings falls back to every section in
  // sort order.
  if (!ids) return sections;
  std::vector<std::pair<std::string, std::string>> used;
  // The ids keep the arrangement's order and may repeat, so a chorus listed twice is sung twice;
  // ids with no matching section are skipped. For example, sections v1 and c with the arrangement
  // [c, v1, c, x] give c, v1, c.
  for (const std::string& id : *ids) {
    auto it = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == id; });
    if (it != sections.end()) used.push_back(*it);
  }
  return used;
}

// Builds a title slide followed by one slide for each stored slide of each used section, all
// sharing one theme. A missing presentation, songId or song gives an empty deck.
StoreResult<Deck> song_slides(sqlite3* db, const ScheduleItemView& item) {
  CR_ASSIGN(auto ip, item_presentation(db, item, "song"));
  if (!ip) return Deck{};
  auto song_id = payload_text(ip->payload, "songId");
  if (!song_id) return Deck{};
  CR_ASSIGN(auto header, get_song_header(db, *song_id));
  if (!header) return Deck{};
  CR_ASSIGN(auto sections, used_sections(db, *song_id));

  Deck body;
  // k is the position in singing order, not the section id, so slides of a repeated section still
  // get distinct ids.
  for (std::size_t k = 0; k < sections.size(); ++k) {
    CR_ASSIGN(Statement st, Statement::prepare(db,
                                               "SELECT id, lines FROM song_slides WHERE section_id = ?1\n"
                                               "                 ORDER BY slide_index_in_section ASC"));
    CR_ASSIGN(auto rows, collect_string_pairs(st, {sections[k].first}));
    for (auto& [slide_id, lines] : rows) {
      Slide s;
      // The ids follow the pattern item-k-slideId; for example, slide s9 of the third used section
      // of item "it" gets "it-2-s9".
      s.id = item.id + "-" + std::to_string(k) + "-" + slide_id;
      s.lines = split_slide_lines(lines);
      s.label = sections[k].second;
      body.push_back(std::move(s));
    }
  }

  std::optional<Theme> theme;
  // The song's own theme is used when it names one that exists; otherwise the song type's default
  // applies.
  if (header->default_theme_id) {
    CR_ASSIGN(auto t, get_theme(db, *header->default_theme_id));
    theme = std::move(t);
  }
  if (!theme) {
    CR_ASSIGN(Theme t, type_default_theme(db, "song"));
    theme = std::move(t);
  }
  // The theme is converted once and then copied into every slide below, the title slide included.
  const RenderTheme rt = to_render_theme(theme);

  Slide title;
  title.id = item.id + "-title";
  title.lines = {header->title};
  title.label = "Title";
  title.subtitle = trimmed_with("By: ", header->author);
  title.bottom_left_text = trimmed_with("\u00A9 ", header->copyright);
  title.bottom_right_text = trimmed_with("CCLI #", header->ccli_number);

  // The title slide goes first, then the body in singing order.
  Deck deck;
  deck.reserve(body.size() + 1);
  deck.push_back(std::move(title));
  for (Slide& s : body) deck.push_back(std::move(s));
  for (Slide& s : deck) s.theme = rt;
  return deck;
}

// Makes one slide for each entry of the payload's slides array, all using the presentation's theme
// or the sermon default. A payload that is not an object, or that has no slides array, gives an
// empty deck.
StoreResult<Deck> sermon_slides(sqlite3* db, const ScheduleItemView& item) {
  CR_ASSIGN(auto ip, item_presentation(db, item, "sermon"));
  if (!ip) return Deck{};
  const Presentation* p = &ip->presentation;
  const Json& payload = ip->payload;
  auto slides = payload.is_object() ? payload.find("slides") : payload.end();
  if (slides == payload.end() || !slides->is_array()) return Deck{};
  CR_ASSIGN(Theme theme, presentation_theme(db, p->theme_id, "sermon"));
  const RenderTheme rt = to_render_theme(theme);
  Deck deck;
  // Entries that are not objects still get a slide, with no lines, so numbering and ids follow the
  // position in the array.
  for (std::size_t i = 0; i < slides->size(); ++i) {
    const Json& e = (*slides)[i];
    Slide s;
    // Ids join the item id, the presentation id and the zero-based index, while labels count from
    // 1; for example, index 0 is "Slide 1".
    s.id = item.id + "-" + p->id + "-" + std::to_string(i);
    if (e.is_object())
      if (auto lines = e.find("lines"); lines != e.end()) s.lines = collect_string_values(*lines);
    s.label = "Slide " + std::to_string(i + 1);
    // Notes are trimmed, given no prefix, and dropped when blank.
    s.notes = trimmed_with("", payload_text(e, "notes"));
    s.theme = rt;
    deck.push_back(std::move(s));
  }
  return deck;
}

// Puts '-' between the parts. An empty first part adds no leading dash, but empty later parts
// still add one; for example, {"", "a"} gives "a" and {"a", "", "b"} gives "a--b".
std::string join_id(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += '-';
    out += p;
  }
  return out;
}

// Builds scripture slides from the payload's translation, book, chapter and optional verse range,
// grouped according to the mode.
StoreResult<Deck> scripture_slides(sqlite3* db, const ScheduleItemView& item) {
  CR_ASSIGN(auto ip, item_presentation(db, item, "scripture"));
  if (!ip) return Deck{};
  const Presentation* p = &ip->presentation;
  const Json& payload = ip->payload;
  auto translation = payload_text(payload, "translationId");
  auto book = payload_text(payload, "bookId");
  auto chapter = payload_int(payload, "chapter");
  // Without a translation, a book and a chapter there is no passage, so the deck is empty.
  if (!translation || !book || !chapter) return Deck{};
  std::string mode = payload_text(payload, "mode").value_or("auto");
  // Unknown modes are treated as "auto".
  if (mode != "per-verse" && mode != "per-range") mode = "auto";

  CR_ASSIGN(auto verses, list_passage_verses(db, *translation, *book, *chapter, payload_int(payload, "verseStart"),
                                             payload_int(payload, "verseEnd")));
  // Book names for the translation, used in every slide's label and reference.
  const BookNameMap* names = localized_book_names(*translation);
  CR_ASSIGN(Theme theme, presentation_theme(db, p->theme_id, "scripture"));
  const RenderTheme rt = to_render_theme(theme);

  const std::string ch = std::to_string(*chapter);
  Deck deck;
  auto add = [&](std::string id, std::vector<std::string> lines, std::int64_t first, std::int64_t last) {
    PassageRef ref{*book, *chapter, first, last};
    Slide s;
    s.id = std::move(id);
    s.lines = std::move(lines);
    s.label = short_reference_text(ref, names);
    s.reference = reference_text(ref, names);
    s.theme = rt;
    deck.push_back(std::move(s));
  };
  // Ids join the item, the slide position, the translation, the book, the chapter and the first
  // verse with '-'; for example, item "it", slide 0, translation "t", book "b", chapter 3 and
  // verse 16 give "it-0-t-b-3-16".
  auto slide_id = [&](std::size_t i, std::int64_t first) {
    return join_id({item.id, std::to_string(i), *translation, *book, ch, std::to_string(first)});
  };

  if (mode == "auto") {
    auto chunks = chunk_passage(verses);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      VerseChunk& c = chunks[i];
      // Auto chunks also append the last verse, so verses 16 to 18 give an id ending in
      // "-3-16-18".
      add(slide_id(i, c.first_verse) + "-" + std::to_string(c.last_verse), std::move(c.lines), c.first_verse,
          c.last_verse);
    }
  } else {
    // per-range puts three verses on each slide and per-verse puts one; for example, seven verses
    // in per-range mode give slides of 3, 3 and 1 verses.
    const std::size_t group = mode == "per-range" ? 3 : 1;
    for (std::size_t start = 0, i = 0; start < verses.size(); start += group, ++i) {
      // The last group is cut off at the end of the passage, and each slide's range runs from its
      // first verse to the last one actually read.
      const std::size_t end = std::min(start + group, verses.size());
      std::vector<std::string> lines;
      for (std::size_t v = start; v < end; ++v) lines.push_back(format_verse_line(verses[v].verse_text, verses[v].verse));
      add(slide_id(i, verses[start].verse), std::move(lines), verses[start].verse, verses[end - 1].verse);
    }
  }
  return deck;
}

// Makes a single slide with no text whose background is the media asset; the rest of the theme is
// the hard-coded default.
StoreResult<Deck> media_slides(sqlite3* db, const ScheduleItemView& item) {
  CR_ASSIGN(auto ip, item_presentation(db, item, "media"));
  if (!ip) return Deck{};
  const Presentation* p = &ip->presentation;
  const Json& payload = ip->payload;
  auto media_id = payload_text(payload, "mediaId");
  if (!media_id) return Deck{};
  CR_ASSIGN(auto asset, get_media_asset(db, *media_id));
  if (!asset) return Deck{};
  // Any media type other than "video" is shown as an image.
  const std::string media_type = asset->media_type == "video" ? "video" : "image";
  RenderTheme rt = to_render_theme(std::nullopt);
  rt.bg_media_url = media_url(asset->id);
  rt.bg_thumbnail_url = media_thumbnail_url(asset->id);
  rt.bg_media_type = media_type;
  rt.bg_fill = normalize_media_fill(payload_text(payload, "fill"), media_type);
  auto muted = payload.is_object() ? payload.find("muted") : payload.end();
  Slide s;
  s.id = item.id + "-" + p->id;
  s.theme = std::move(rt);
  // Audio plays unless muted is the boolean true; a missing key, or a non-boolean value such as
  // the text "true", leaves the audio on.
  s.bg_has_audio = !(muted != payload.end() && muted->is_boolean() && muted->get<bool>());
  return Deck{std::move(s)};
}

// Item types without their own builder get one slide with the default theme, showing the item's
// title and labelled with its type.
StoreResult<Deck> other_slides(sqlite3* db, const ScheduleItemView& item) {
  CR_ASSIGN(Theme theme, load_default_theme(db));
  Slide s;
  // This id is random, so it changes each time the deck is rebuilt, unlike the ids made by the
  // other builders.
  s.id = new_uuid_v4();
  s.lines = {item.title};
  s.label = item.type;
  s.theme = to_render_theme(theme);
  return Deck{std::move(s)};
}

}  // namespace

// Chooses the builder by the item's exact type text. Store errors from any builder are returned,
// while missing data gives an empty deck.
StoreResult<std::vector<Slide>> build_item_slides(sqlite3* db, const ScheduleItemView& item) {
  if (item.type == "song") return song_slides(db, item);
  if (item.type == "sermon") return sermon_slides(db, item);
  if (item.type == "scripture") return scripture_slides(db, item);
  if (item.type == "media") return media_slides(db, item);
  return other_slides(db, item);
}

}  // namespace cr::db
