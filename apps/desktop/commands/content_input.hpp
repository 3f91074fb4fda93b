#pragma once
// The records the schedule, sermon, announcement and folder commands read
// from their arguments.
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

// The records of "schedule:addScripture", "presentations:saveSermon",
// "presentations:saveAnnouncement" and "sermonFolders:create".
extern const Record<db::ScripturePayload> kScripturePayload;
extern const Record<SermonInput> kSermonInput;
extern const Record<AnnouncementInput> kAnnouncementInput;
extern const Record<FolderInput> kFolderInput;

// {"slides":[{"lines":[...],"notes":text or null}, ...]}
Json sermon_payload(const std::vector<SermonSlideInput>& slides);
// The banner's eight values; the store writes them in key order.
Json announcement_payload(const AnnouncementInput& in);

}  // namespace cr::desktop
