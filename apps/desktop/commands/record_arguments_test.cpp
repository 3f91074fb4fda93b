// Every record argument names its record when it is given neither an object
// nor an array, and reads its array form in record order.
#include <gtest/gtest.h>

#include "testing/engine_commands.hpp"

namespace cr::desktop {
namespace {

// Checks how every command that takes a record argument reads it: a value that is neither object
// nor array is refused with an error naming the argument, the command and the record type, a bad
// nested element names its own record, and an array binds to the record's fields by position. The
// table of commands drives the first test; the others use songs, sermons and scripture.
class RecordArguments : public testing::EngineCommandTest {};

// Which argument key of which command carries a record, and the record name its error must show.
struct RecordCommand {
  const char* command;
  const char* key;
  const char* record;
};

constexpr RecordCommand kRecordCommands[] = {
    {"songs:save", "input", "SongInput"},
    {"themes:save", "theme", "ThemeInput"},
    {"schedule:addScripture", "payload", "ScripturePayload"},
    {"countdown:start", "config", "CountdownConfig"},
    {"presentations:saveSermon", "input", "SermonInput"},
    {"presentations:saveAnnouncement", "input", "AnnouncementInput"},
    {"sermonFolders:create", "input", "FolderInput"},
    {"media:reportVideoMetadata", "input", "VideoMetadataInput"},
};

TEST_F(RecordArguments, ANonRecordValueNamesTheRecord) {
  // Each non-record value and how the error describes it; null is named bare.
  const std::pair<const char*, const char*> values[] = {
      {"5", "the integer 5"}, {"\"x\"", "the text \"x\""}, {"null", "null"}, {"true", "the boolean true"}};
  for (const RecordCommand& c : kRecordCommands) {
    for (const auto& [value, found] : values) {
      SCOPED_TRACE(std::string(c.command) + " " + value);
      const std::string args = std::string("{\"") + c.key + "\":" + value + "}";
      // The full message: argument, command, expected record and what was found.
      EXPECT_EQ(answer(c.command, args), std::string("error: argument `") + c.key + "` of command `" + c.command +
                                             "`: expected struct " + c.record + ", found " + found);
    }
  }
}

// Nested records name theirs within the element's detail.
TEST_F(RecordArguments, ANonRecordElementNamesItsRecord) {
  // A bad element inside a record field is reported under the outer argument, with its field and
  // element index.
  expect_argument_error("songs:save", R"({"input":{"title":"T","sections":[7]}})", "input",
                        "field `sections`: element 0: expected struct SectionInput, found the integer 7");
  expect_argument_error("presentations:saveSermon", R"({"input":{"title":"T","slides":["x"]}})", "input",
                        "field `slides`: element 0: expected struct SermonSlideInput, found the text \"x\"");
}

TEST_F(RecordArguments, TheArrayFormIsReadInRecordOrder) {
  // Song fields by position; the sections field holds one section in array form, and the
  // arrangement [0,0] refers to that section twice, as the stored sequence shows.
  ASSERT_EQ(answered_text("songs:save",
                          R"({"input":["s1","Title","Author",null,null,null,"G",90,null,null,2,null,)"
                          R"([["Verse 1","verse","a\nb\nc"]],[0,0]]})"),
            "s1");
  EXPECT_EQ(rows("SELECT title || author || key_signature || tempo_bpm FROM songs WHERE id = 's1'"),
            "TitleAuthorG90");
  const std::string section = rows("SELECT id FROM song_sections WHERE song_id = 's1'");
  EXPECT_EQ(rows("SELECT sequence FROM song_arrangements WHERE song_id = 's1'"),
            "[\"" + section + "\",\"" + section + "\"]");
  // Scripture's six positional values land under the payload keys in the same order.
  ASSERT_EQ(answer("schedule:addScripture", R"({"payload":["web","JHN",3,16,17,"verse"]})"), "null");
  EXPECT_EQ(rows("SELECT payload FROM presentations WHERE type = 'scripture'"),
            R"({"translationId":"web","bookId":"JHN","chapter":3,"verseStart":16,"verseEnd":17,"mode":"verse"})");
  // An array of the wrong length is refused with both counts.
  expect_argument_error("schedule:addScripture", R"({"payload":["web","JHN",3]})", "payload",
                        "expected an array of 6 fields, found 3");
}

}  // namespace
}  // namespace cr::desktop
