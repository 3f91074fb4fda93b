/*
 * Reads the songs:save argument into a SongInput through field tables, then turns it into the
 * record the store saves. kSongFields maps each JSON key to a member and its reader. Sections are
 * read as a list of records through kSectionFields, each needing text label, kind and text, and
 * the arrangement is read as an optional list of positions. song_save_from_input derives one slide
 * split from the song's mode and count, moves the shared song fields across and cuts every
 * section's text into slides.
 */
#include "commands/song_input.hpp"

#include "commands/song_text.hpp"

namespace cr::desktop {
namespace {

using S = SectionInput;
constexpr RecordField<S> kSectionFields[] = {
    {"label", read_member<S, &S::label, kinds::text>},
    {"kind", read_member<S, &S::kind, kinds::text>},
    {"text", read_member<S, &S::text, kinds::text>},
};
constexpr Record<S> kSectionInput{"SectionInput", kSectionFields};

ArgResult<std::vector<SectionInput>> sections_kind(const Json* v) {
  return kinds::list_of<SectionInput>(v, [](const Json& e) { return read_record(&e, kSectionInput); });
}

ArgResult<std::uint64_t> section_index(const Json& v) {
  auto n = json_int(v);
  // json_int rejects a non-integer such as 1.5, and negatives are refused here, so an arrangement
  // of [0,-1] fails.
  if (!n || *n < 0) return unexpected("expected a non-negative integer, found " + describe_json(v));
  return static_cast<std::uint64_t>(*n);
}

ArgResult<std::optional<std::vector<std::uint64_t>>> arrangement_kind(const Json* v) {
  // Absent and null both give no arrangement, which the header defines as every section once, in
  // order; an empty list stays an empty list.
  if (!v || v->is_null()) return std::optional<std::vector<std::uint64_t>>();
  CR_ASSIGN(std::vector<std::uint64_t> indexes, kinds::list_of<std::uint64_t>(v, section_index));
  return std::optional(std::move(indexes));
}

using I = SongInput;
constexpr RecordField<I> kSongFields[] = {
    {"id", read_member<I, &I::id, kinds::opt_text>},
    {"title", read_member<I, &I::title, kinds::text>},
    {"author", read_member<I, &I::author, kinds::opt_text>},
    {"copyright", read_member<I, &I::copyright, kinds::opt_text>},
    {"ccliNumber", read_member<I, &I::ccli_number, kinds::opt_text>},
    {"themes", read_member<I, &I::themes, kinds::opt_text>},
    {"keySignature", read_member<I, &I::key_signature, kinds::opt_text>},
    {"tempoBpm", read_member<I, &I::tempo_bpm, kinds::opt_integer>},
    {"notes", read_member<I, &I::notes, kinds::opt_text>},
    {"defaultThemeId", read_member<I, &I::default_theme_id, kinds::opt_text>},
    {"linesPerSlide", read_member<I, &I::lines_per_slide, kinds::opt_integer>},
    {"slideMode", read_member<I, &I::slide_mode, kinds::opt_text>},
    {"sections", read_member<I, &I::sections, sections_kind>},
    {"arrangement", read_member<I, &I::arrangement, arrangement_kind>},
};

}  // namespace

const Record<SongInput> kSongInput{"SongInput", kSongFields};

db::SongSave song_save_from_input(SongInput in) {
  // The split is derived before the song fields are moved out of in, since slide_mode and
  // lines_per_slide are among them.
  const SlideSplit split = slide_split_for(in.slide_mode, in.lines_per_slide);
  db::SongSave out;
  // Only the SongFields part is moved; sections and arrangement belong to SongInput and stay
  // usable below.
  static_cast<db::SongFields&>(out) = std::move(static_cast<db::SongFields&>(in));
  for (SectionInput& s : in.sections)
    out.sections.push_back({std::move(s.label), std::move(s.kind), split_section_text(s.text, split)});
  out.arrangement = std::move(in.arrangement);
  return out;
}

}  // namespace cr::desktop
