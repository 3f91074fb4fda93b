#pragma once
// The records the schedule, sermon, announcement and folder commands read
// from their arguments.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cr/db/repos/presentations.hpp"
#include "dispatch/args.hpp"

namespace cr::desktop {

struct SermonSlideInput {
  std::vector<std::string> lines;
  std::optional<std::string> notes;
};

struct SermonInput {
  std::optional<std::string> id;
  std::string title;
  std::optional<std::string> theme_id;
  std::optional<std::string> folder_id;
  std::vector<SermonSlideInput> slides;
};

struct AnnouncementInput {
  std::optional<std::string> id;
  std::string title;
  std::vector<std::string> messages;
  std::string position;
  std::string bg_color;
  std::string text_color;
  std::string mode;
  std::int64_t interval_seconds = 0;
  std::int64_t visible_seconds = 0;
  std::int64_t marquee_seconds = 0;
};

struct FolderInput {
  std::string name;
  std::optional<std::string> parent_id;
};

// The keys in record order (an array of values is read in this order).
inline constexpr std::array<std::string_view, 6> kScripturePayloadFields = {
    "translationId", "bookId", "chapter", "verseStart", "verseEnd", "mode"};
inline constexpr std::array<std::string_view, 5> kSermonInputFields = {"id", "title", "themeId", "folderId",
                                                                       "slides"};
inline constexpr std::array<std::string_view, 2> kSermonSlideInputFields = {"lines", "notes"};
inline constexpr std::array<std::string_view, 10> kAnnouncementInputFields = {
    "id",        "title", "messages",        "position",        "bgColor",
    "textColor", "mode",  "intervalSeconds", "visibleSeconds", "marqueeSeconds"};
inline constexpr std::array<std::string_view, 2> kFolderInputFields = {"name", "parentId"};

// Each reads a record's fields; the error is the reason, naming the field.
ArgResult<db::ScripturePayload> read_scripture_payload(const Json& record);
ArgResult<SermonInput> read_sermon_input(const Json& record);
ArgResult<AnnouncementInput> read_announcement_input(const Json& record);
ArgResult<FolderInput> read_folder_input(const Json& record);

// {"slides":[{"lines":[...],"notes":text or null}, ...]}
Json sermon_payload(const std::vector<SermonSlideInput>& slides);
// The banner's eight values; the store writes them in key order.
Json announcement_payload(const AnnouncementInput& in);

}  // namespace cr::desktop
