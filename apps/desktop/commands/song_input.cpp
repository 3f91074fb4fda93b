#include "commands/song_input.hpp"

#include "commands/song_text.hpp"

namespace cr::desktop {
namespace {

ArgResult<SectionInput> read_section(const Json& v) {
  CR_ASSIGN(Json obj, kinds::record_object(&v, kSectionInputFields));
  Fields f(obj);
  SectionInput s;
  CR_ASSIGN(s.label, f.read("label", kinds::text));
  CR_ASSIGN(s.kind, f.read("kind", kinds::text));
  CR_ASSIGN(s.text, f.read("text", kinds::text));
  return s;
}

ArgResult<std::vector<SectionInput>> sections_kind(const Json* v) {
  return kinds::list_of<SectionInput>(v, read_section);
}

ArgResult<std::uint64_t> section_index(const Json& v) {
  auto n = json_int(v);
  if (!n || *n < 0) return unexpected("expected a non-negative integer, found " + describe_json(v));
  return static_cast<std::uint64_t>(*n);
}

ArgResult<std::optional<std::vector<std::uint64_t>>> arrangement_kind(const Json* v) {
  if (!v || v->is_null()) return std::optional<std::vector<std::uint64_t>>();
  CR_ASSIGN(std::vector<std::uint64_t> indexes, kinds::list_of<std::uint64_t>(v, section_index));
  return std::optional(std::move(indexes));
}

}  // namespace

ArgResult<SongInput> read_song_input(const Json& record) {
  Fields f(record);
  SongInput in;
  CR_ASSIGN(in.id, f.read("id", kinds::opt_text));
  CR_ASSIGN(in.title, f.read("title", kinds::text));
  CR_ASSIGN(in.author, f.read("author", kinds::opt_text));
  CR_ASSIGN(in.copyright, f.read("copyright", kinds::opt_text));
  CR_ASSIGN(in.ccli_number, f.read("ccliNumber", kinds::opt_text));
  CR_ASSIGN(in.themes, f.read("themes", kinds::opt_text));
  CR_ASSIGN(in.key_signature, f.read("keySignature", kinds::opt_text));
  CR_ASSIGN(in.tempo_bpm, f.read("tempoBpm", kinds::opt_integer));
  CR_ASSIGN(in.notes, f.read("notes", kinds::opt_text));
  CR_ASSIGN(in.default_theme_id, f.read("defaultThemeId", kinds::opt_text));
  CR_ASSIGN(in.lines_per_slide, f.read("linesPerSlide", kinds::opt_integer));
  CR_ASSIGN(in.slide_mode, f.read("slideMode", kinds::opt_text));
  CR_ASSIGN(in.sections, f.read("sections", sections_kind));
  CR_ASSIGN(in.arrangement, f.read("arrangement", arrangement_kind));
  return in;
}

db::SongSave song_save_from_input(SongInput in) {
  const SlideSplit split = slide_split_for(in.slide_mode, in.lines_per_slide);
  db::SongSave out;
  static_cast<db::SongFields&>(out) = std::move(static_cast<db::SongFields&>(in));
  for (SectionInput& s : in.sections)
    out.sections.push_back({std::move(s.label), std::move(s.kind), split_section_text(s.text, split)});
  out.arrangement = std::move(in.arrangement);
  return out;
}

}  // namespace cr::desktop
