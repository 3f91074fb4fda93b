/*
 * Describes how four argument records are read from JSON, each as a constexpr table pairing a key
 * with a member reader: scripture payloads, sermons with their slide lists, announcements and
 * folders. read_member stores what a kinds reader returns into one member. Lists go through
 * kinds::list_of, so sermon slides are themselves records read with read_record. The exported
 * Record objects pair a type name with one field table. Two builders turn accepted inputs back
 * into the JSON payloads that the store keeps.
 */
#include "commands/content_input.hpp"

namespace cr::desktop {
namespace {

// Reads a list whose elements must each be text; a wrong element fails through list_of.
ArgResult<std::vector<std::string>> text_list(const Json* v) {
  return kinds::list_of<std::string>(v, [](const Json& e) { return kinds::text(&e); });
}

using Slide = SermonSlideInput;
constexpr RecordField<Slide> kSlideFields[] = {
    {"lines", read_member<Slide, &Slide::lines, text_list>},
    {"notes", read_member<Slide, &Slide::notes, kinds::opt_text>},
};
// Internal and constexpr because only slide_list reads it, unlike the four records exported below;
// each slide is read as a whole record.
constexpr Record<Slide> kSermonSlideInput{"SermonSlideInput", kSlideFields};

ArgResult<std::vector<SermonSlideInput>> slide_list(const Json* v) {
  return kinds::list_of<SermonSlideInput>(v, [](const Json& e) { return read_record(&e, kSermonSlideInput); });
}

using P = db::ScripturePayload;
// chapter is a required integer and the verse bounds are optional, the same shape that
// bibles:passage takes.
constexpr RecordField<P> kScriptureFields[] = {
    {"translationId", read_member<P, &P::translation_id, kinds::text>},
    {"bookId", read_member<P, &P::book_id, kinds::text>},
    {"chapter", read_member<P, &P::chapter, kinds::integer>},
    {"verseStart", read_member<P, &P::verse_start, kinds::opt_integer>},
    {"verseEnd", read_member<P, &P::verse_end, kinds::opt_integer>},
    {"mode", read_member<P, &P::mode, kinds::text>},
};

using Sermon = SermonInput;
constexpr RecordField<Sermon> kSermonFields[] = {
    {"id", read_member<Sermon, &Sermon::id, kinds::opt_text>},
    {"title", read_member<Sermon, &Sermon::title, kinds::text>},
    {"themeId", read_member<Sermon, &Sermon::theme_id, kinds::opt_text>},
    {"folderId", read_member<Sermon, &Sermon::folder_id, kinds::opt_text>},
    {"slides", read_member<Sermon, &Sermon::slides, slide_list>},
};

using A = AnnouncementInput;
constexpr RecordField<A> kAnnouncementFields[] = {
    {"id", read_member<A, &A::id, kinds::opt_text>},
    {"title", read_member<A, &A::title, kinds::text>},
    {"messages", read_member<A, &A::messages, text_list>},
    {"position", read_member<A, &A::position, kinds::text>},
    {"bgColor", read_member<A, &A::bg_color, kinds::text>},
    {"textColor", read_member<A, &A::text_color, kinds::text>},
    {"mode", read_member<A, &A::mode, kinds::text>},
    {"intervalSeconds", read_member<A, &A::interval_seconds, kinds::integer>},
    {"visibleSeconds", read_member<A, &A::visible_seconds, kinds::integer>},
    {"marqueeSeconds", read_member<A, &A::marquee_seconds, kinds::integer>},
};

using F = FolderInput;
constexpr RecordField<F> kFolderFields[] = {
    {"name", read_member<F, &F::name, kinds::text>},
    {"parentId", read_member<F, &F::parent_id, kinds::opt_text>},
};

}  // namespace

// These const objects are declared extern in the header, so the command files can reach them.
const Record<db::ScripturePayload> kScripturePayload{"ScripturePayload", kScriptureFields};
const Record<SermonInput> kSermonInput{"SermonInput", kSermonFields};
const Record<AnnouncementInput> kAnnouncementInput{"AnnouncementInput", kAnnouncementFields};
const Record<FolderInput> kFolderInput{"FolderInput", kFolderFields};

// notes goes through json_opt, so a slide without notes still carries the key, as null.
Json sermon_payload(const std::vector<SermonSlideInput>& slides) {
  Json list = Json::array();
  for (const SermonSlideInput& s : slides) {
    Json slide = Json::object();
    slide["lines"] = s.lines;
    slide["notes"] = json_opt(s.notes);
    list.push_back(std::move(slide));
  }
  Json payload = Json::object();
  payload["slides"] = std::move(list);
  return payload;
}

// id and title are left out; only the eight banner values go into the payload.
Json announcement_payload(const AnnouncementInput& in) {
  Json p = Json::object();
  p["bgColor"] = in.bg_color;
  p["intervalSeconds"] = in.interval_seconds;
  p["marqueeSeconds"] = in.marquee_seconds;
  p["messages"] = in.messages;
  p["mode"] = in.mode;
  p["position"] = in.position;
  p["textColor"] = in.text_color;
  p["visibleSeconds"] = in.visible_seconds;
  return p;
}

}  // namespace cr::desktop
