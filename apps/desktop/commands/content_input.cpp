#include "commands/content_input.hpp"

namespace cr::desktop {
namespace {

ArgResult<std::vector<std::string>> text_list(const Json* v) {
  return kinds::list_of<std::string>(v, [](const Json& e) { return kinds::text(&e); });
}

ArgResult<SermonSlideInput> read_slide(const Json& v) {
  CR_ASSIGN(Json obj, kinds::record_object(&v, kSermonSlideInputFields));
  Fields f(obj);
  SermonSlideInput s;
  CR_ASSIGN(s.lines, f.read("lines", text_list));
  CR_ASSIGN(s.notes, f.read("notes", kinds::opt_text));
  return s;
}

ArgResult<std::vector<SermonSlideInput>> slide_list(const Json* v) {
  return kinds::list_of<SermonSlideInput>(v, read_slide);
}

}  // namespace

ArgResult<db::ScripturePayload> read_scripture_payload(const Json& record) {
  Fields f(record);
  db::ScripturePayload p;
  CR_ASSIGN(p.translation_id, f.read("translationId", kinds::text));
  CR_ASSIGN(p.book_id, f.read("bookId", kinds::text));
  CR_ASSIGN(p.chapter, f.read("chapter", kinds::integer));
  CR_ASSIGN(p.verse_start, f.read("verseStart", kinds::opt_integer));
  CR_ASSIGN(p.verse_end, f.read("verseEnd", kinds::opt_integer));
  CR_ASSIGN(p.mode, f.read("mode", kinds::text));
  return p;
}

ArgResult<SermonInput> read_sermon_input(const Json& record) {
  Fields f(record);
  SermonInput in;
  CR_ASSIGN(in.id, f.read("id", kinds::opt_text));
  CR_ASSIGN(in.title, f.read("title", kinds::text));
  CR_ASSIGN(in.theme_id, f.read("themeId", kinds::opt_text));
  CR_ASSIGN(in.folder_id, f.read("folderId", kinds::opt_text));
  CR_ASSIGN(in.slides, f.read("slides", slide_list));
  return in;
}

ArgResult<AnnouncementInput> read_announcement_input(const Json& record) {
  Fields f(record);
  AnnouncementInput in;
  CR_ASSIGN(in.id, f.read("id", kinds::opt_text));
  CR_ASSIGN(in.title, f.read("title", kinds::text));
  CR_ASSIGN(in.messages, f.read("messages", text_list));
  CR_ASSIGN(in.position, f.read("position", kinds::text));
  CR_ASSIGN(in.bg_color, f.read("bgColor", kinds::text));
  CR_ASSIGN(in.text_color, f.read("textColor", kinds::text));
  CR_ASSIGN(in.mode, f.read("mode", kinds::text));
  CR_ASSIGN(in.interval_seconds, f.read("intervalSeconds", kinds::integer));
  CR_ASSIGN(in.visible_seconds, f.read("visibleSeconds", kinds::integer));
  CR_ASSIGN(in.marquee_seconds, f.read("marqueeSeconds", kinds::integer));
  return in;
}

ArgResult<FolderInput> read_folder_input(const Json& record) {
  Fields f(record);
  FolderInput in;
  CR_ASSIGN(in.name, f.read("name", kinds::text));
  CR_ASSIGN(in.parent_id, f.read("parentId", kinds::opt_text));
  return in;
}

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
