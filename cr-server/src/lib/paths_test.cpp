/*
 * Tests path joining, request-path decoding and folder containment, using tables of cases and a
 * small tree in a temporary folder.
 */
#include "cr/server/paths.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/temp_dir.hpp"

namespace cr::server {
namespace {

namespace fs = std::filesystem;

TEST(Paths, JoinPathKeepsAbsoluteTexts) {
  EXPECT_EQ(join_path("/data/media", "a/b.png"), fs::path("/data/media/a/b.png"));
  // An absolute second part replaces the base, and an empty one leaves a trailing separator.
  EXPECT_EQ(join_path("/data/media", "/elsewhere/c.mp4"), fs::path("/elsewhere/c.mp4"));
  EXPECT_EQ(join_path("/data/media", ""), fs::path("/data/media/"));
}

TEST(Paths, RequestPathsResolveOnlyInsideTheFolder) {
  struct Case {
    std::string path;
    std::optional<std::string> want;
  };
  // Encoded dots and backslashes are refused once decoded, while an encoded slash just splits. So
  // "/%2fetc%2fpasswd" stays relative, as etc/passwd.
  const std::vector<Case> cases = {
      {"/", ""},
      {"/sw.js", "sw.js"},
      {"/assets/./app.js", "assets/app.js"},
      {"//assets//app.js", "assets/app.js"},
      {"/caf%C3%A9.txt", "caf\xC3\xA9.txt"},
      {"/a%20b", "a b"},
      {"/../secret", std::nullopt},
      {"/assets/../../secret", std::nullopt},
      {"/%2e%2e%2fsecret", std::nullopt},
      {"/%2E%2E/secret", std::nullopt},
      {"/..%5csecret", std::nullopt},
      {"/%00", std::nullopt},
      {"/C:/Windows", std::nullopt},
      {"/%zz", std::nullopt},
      {"/%4", std::nullopt},
      {"/%FF", std::nullopt},
      {"/%2fetc%2fpasswd", "etc/passwd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto got = relative_request_path(c.path);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(got->string(), *c.want);
      // Every accepted result must be relative, so joining it to a folder cannot replace that
      // folder.
      EXPECT_FALSE(got->is_absolute());
    }
  }
}

TEST(Paths, InsideFolderFollowsLinks) {
  testing::TempDir dir;
  fs::create_directories(dir / "media" / "thumbnails");
  std::ofstream(dir / "media" / "a.png") << "x";
  std::ofstream(dir / "secret.txt") << "x";
  // link.txt sits inside media but points outside it, so containment has to follow the link.
  fs::create_symlink(dir / "secret.txt", dir / "media" / "link.txt");
  const fs::path media = dir / "media";
  EXPECT_TRUE(is_inside_folder(media, media / "a.png"));
  // A missing file still counts as inside, because weakly_canonical resolves only the part of the
  // path that exists.
  EXPECT_TRUE(is_inside_folder(media, media / "thumbnails" / "missing.png"));
  EXPECT_FALSE(is_inside_folder(media, media / ".." / "secret.txt"));
  EXPECT_FALSE(is_inside_folder(media, dir / "secret.txt"));
  EXPECT_FALSE(is_inside_folder(media, media / "link.txt"));
  // The folder itself is not inside, and neither is a sibling whose name starts with the folder's
  // name.
  EXPECT_FALSE(is_inside_folder(media, media));
  EXPECT_FALSE(is_inside_folder(media, dir / "media-other" / "a.png"));
}

}  // namespace
}  // namespace cr::server
