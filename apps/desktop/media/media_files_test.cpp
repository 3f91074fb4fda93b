/*
 * Table tests for extension parsing and media type, display names, and the three import dialog
 * filters.
 */
#include "media/media_files.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

TEST(MediaFiles, ExtensionAndType) {
  struct Case {
    std::string path, extension;
    std::optional<std::string> type;
  };
  // "x.tar.Mov" takes only the text after the last dot. "..png" has its last dot at index 1, so it
  // yields "png". "dir.d/file" has no dot in its file name, so it yields nothing.
  const std::vector<Case> cases = {
      {"/home/a/Photo.JPG", "jpg", "image"},
      {"clip.MKV", "mkv", std::nullopt},
      {"notes.txt", "txt", std::nullopt},
      {"a.webp", "webp", "image"},
      {"movie.MP4", "mp4", "video"},
      {"x.tar.Mov", "mov", "video"},
      {"song.M4V", "m4v", "video"},
      {"noext", "", std::nullopt},
      {".png", "", std::nullopt},
      {"..png", "png", "image"},
      {"trailing.", "", std::nullopt},
      {"dir.d/file", "", std::nullopt},
      {"bad.\xff" "png", "", std::nullopt},
      {"\xc3\x89t\xc3\xa9.J\xc3\x89G", "j\xc3\x89g", std::nullopt},  // only A-Z lower-cased
  };
  for (const auto& c : cases) {
    EXPECT_EQ(media_extension(c.path), c.extension) << c.path;
    // The type is looked up on media_extension's result, so upper-case names reach
    // media_type_for_extension already lower-cased.
    EXPECT_EQ(media_type_for_extension(media_extension(c.path)), c.type) << c.path;
  }
}

TEST(MediaFiles, DisplayName) {
  EXPECT_EQ(media_display_name("/home/a/Photo.JPG"), "Photo.JPG");
  // A valid UTF-8 name with non-ASCII letters is kept as it is.
  EXPECT_EQ(media_display_name("/home/a/\xc3\x89t\xc3\xa9.png"), "\xc3\x89t\xc3\xa9.png");
  EXPECT_EQ(media_display_name("/home/a/bad\xff.png"), "Untitled");
  EXPECT_EQ(media_display_name("/"), "Untitled");
  // The trailing slash leaves an empty file name.
  EXPECT_EQ(media_display_name("/home/a/"), "Untitled");
}

TEST(MediaFiles, DialogFilters) {
  const auto filters = import_dialog_filters();
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].name, "All media");
  // "All media" is the six image extensions followed by the four video ones.
  EXPECT_EQ(filters[0].extensions, (std::vector<std::string>{"png", "jpg", "jpeg", "gif", "webp", "bmp",
                                                             "mp4", "mov", "webm", "m4v"}));
  EXPECT_EQ(filters[1].name, "Images");
  EXPECT_EQ(filters[1].extensions, kImageExtensions);
  EXPECT_EQ(filters[2].name, "Videos");
  EXPECT_EQ(filters[2].extensions, kVideoExtensions);
}

}  // namespace
}  // namespace cr::desktop
