// Media import through the harness process, its file dialog answered by --pick.
#include <gtest/gtest.h>

#include <vips/vips.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "cr/common/json.hpp"
#include "media/test_images.hpp"
#include "testing/build_paths.hpp"
#include "testing/temp_dir.hpp"

namespace cr {
namespace {

namespace fs = std::filesystem;
using desktop::testing::read_png_header;
using desktop::testing::write_bytes;
using desktop::testing::write_test_image;

// Answers by their "id", each line of standard output parsed.
std::map<int, Json> run_cr_cmd(const testing::TempDir& dir, const std::string& input, const std::string& extra) {
  // The temporary stream is flushed and closed at the end of this statement, before the shell
  // reads the file.
  std::ofstream(dir / "in.txt") << input;
  // Input and output go through files in the temporary folder; extra is either empty or begins
  // with a space.
  std::string cmd = (testing::build_dir() / "cr-cmd").string() + " --data " + (dir / "data").string() + extra + " < " +
                    (dir / "in.txt").string() + " > " + (dir / "out.txt").string();
  // A nonzero exit fails the test, but the answers are still read.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::map<int, Json> answers;
  std::ifstream out(dir / "out.txt");
  for (std::string line; std::getline(out, line);) {
    auto j = parse_json_strict(line);
    EXPECT_TRUE(j && j->contains("id")) << line;
    // Answers are keyed by their echoed id; a line without an id fails the test and is dropped.
    if (j && j->contains("id")) answers[(*j)["id"].get<int>()] = *j;
  }
  return answers;
}

TEST(CrCmdMedia, ImportsThePickedFiles) {
  // libvips is initialised before write_test_image produces the images.
  ASSERT_EQ(VIPS_INIT("cr-cmd-media-test"), 0);
  testing::TempDir dir;
  fs::create_directories(dir / "picked");
  ASSERT_TRUE(write_test_image(dir / "picked" / "Photo.JPG", 320, 240));
  ASSERT_TRUE(write_test_image(dir / "picked" / "a.webp", 800, 600));
  write_bytes(dir / "picked" / "clip.MKV", "video of an unknown kind");
  write_bytes(dir / "picked" / "notes.txt", "text");
  write_bytes(dir / "picked" / "movie.MP4", std::string(3000, 'm'));
  std::ofstream pick(dir / "pick.txt");
  // Five files are listed, but the checks below expect only three to be imported: Photo.JPG,
  // a.webp and movie.MP4.
  for (const char* name : {"Photo.JPG", "clip.MKV", "notes.txt", "a.webp", "movie.MP4"})
    pick << (dir / "picked" / name).string() << "\n";
  pick.close();

  // The start seeds the media folder; the import answers the whole list.
  auto answers = run_cr_cmd(dir, "{\"cmd\":\"media:list\",\"id\":0}\n{\"cmd\":\"media:import\",\"id\":1}\n",
                            " --pick " + (dir / "pick.txt").string());
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_EQ(answers[1]["ok"], true) << dump_json(answers[1]);
  const Json seeded = answers[0]["value"];
  const Json list = answers[1]["value"];
  // Three more entries than the seeded list.
  ASSERT_EQ(list.size(), seeded.size() + 3) << dump_json(list);

  std::map<std::string, Json> by_name;
  for (const Json& a : list)
    if (std::find(seeded.begin(), seeded.end(), a) == seeded.end()) by_name[a["fileName"]] = a;
  ASSERT_EQ(by_name.size(), 3u);
  const fs::path media = dir / "data" / "media";

  const Json& photo = by_name["Photo.JPG"];
  EXPECT_EQ(photo["mediaType"], "image");
  EXPECT_EQ(photo["width"], 320);
  // The stored file is named by the id with a lower-case .jpg extension, although the picked name
  // ends in .JPG.
  EXPECT_TRUE(fs::exists(media / (photo["id"].get<std::string>() + ".jpg")));

  const Json& movie = by_name["movie.MP4"];
  EXPECT_EQ(movie["mediaType"], "video");
  // A video gets a null width and no thumbnail, and sizeBytes is the 3000 bytes that were written.
  EXPECT_TRUE(movie["width"].is_null());
  EXPECT_EQ(movie["hasThumbnail"], false);
  EXPECT_EQ(movie["sizeBytes"], 3000);

  const Json& webp = by_name["a.webp"];
  EXPECT_EQ(webp["width"], 800);
  EXPECT_EQ(webp["height"], 600);
  auto thumb = read_png_header(media / "thumbnails" / (webp["id"].get<std::string>() + ".png"));
  // The 800x600 image's thumbnail is read back as 400x300, half the size on each side.
  EXPECT_EQ(thumb.width, 400u);
  EXPECT_EQ(thumb.height, 300u);

  // Without --pick the dialog is cancelled: the same list, nothing new.
  answers = run_cr_cmd(dir, "{\"cmd\":\"media:import\",\"id\":2}\n{\"cmd\":\"media:list\",\"id\":3}\n", "");
  // An import whose dialog is cancelled answers the existing list unchanged.
  EXPECT_EQ(answers[2]["value"], list);
  EXPECT_EQ(answers[3]["value"], list);
}

TEST(CrCmdMedia, RemoteInfoCarriesThePort) {
  testing::TempDir dir;
  // The server binds the port itself; the system chooses one when none is given.
  auto answers = run_cr_cmd(dir, "{\"cmd\":\"remote:info\",\"id\":1}\n", "");
  ASSERT_EQ(answers[1]["ok"], true) << dump_json(answers[1]);
  const Json port = answers[1]["value"]["port"];
  ASSERT_TRUE(port.is_number_integer());
  // Port 0 is only the request for any free port, so the answer must carry the port actually
  // bound.
  EXPECT_NE(port, 0);
  const std::string part = ":" + std::to_string(port.get<int>()) + "/";
  // Each URL must contain ":port/", tying every URL to the bound port.
  for (const Json& url : answers[1]["value"]["urls"]) EXPECT_NE(url.get<std::string>().find(part), std::string::npos);
}

}  // namespace
}  // namespace cr
