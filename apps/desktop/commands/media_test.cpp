// The media commands through the dispatcher on a real store and media folder,
// with the file dialog answered by the test host.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <vips/vips.h>

#include "commands/media_import.hpp"
#include "cr/server/io_runtime.hpp"
#include "cr/server/server.hpp"
#include "media/test_images.hpp"
#include "testing/engine_commands.hpp"
#include "testing/run_command.hpp"

namespace cr::testing {
namespace {

namespace fs = std::filesystem;
using desktop::testing::read_png_header;
using desktop::testing::write_bytes;
using desktop::testing::write_test_image;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test gets a real store and media folder from EngineCommandTest. libvips is started for the
// thumbnails, and "picked" holds the files the dialog hands back.
class MediaCommandTest : public EngineCommandTest {
 protected:
  void SetUp() override {
    EngineCommandTest::SetUp();
    ASSERT_EQ(VIPS_INIT("media-command-test"), 0);
    fs::create_directories(dir / "picked");
  }

  fs::path picked(const std::string& name) { return dir / "picked" / name; }

  // Imports the files and gives the answered list.
  Json import(std::vector<fs::path> files) {
    // The host's dialog answers this list on the next media:import.
    host.picked = std::optional(std::move(files));
    auto r = call("media:import", "{}");
    EXPECT_TRUE(r) << r.error();
    // A failed import records the failure and gives an empty array, so the checks that follow fail
    // without throwing.
    return r ? *r : Json::array();
  }

  // The one asset of the list with that file name.
  static Json asset_named(const Json& list, const std::string& file_name) {
    for (const Json& a : list)
      if (a["fileName"] == file_name) return a;
    // Records a failure and returns an empty object, so the caller's later checks fail instead of
    // crashing.
    ADD_FAILURE() << "no asset " << file_name << " in " << dump_json(list);
    return Json::object();
  }

  // The body of a GET from the real server over this Engine; "error" when it fails.
  std::string fetch(const std::string& target) {
    // Starts the real server on one I/O thread and port 0, so the system picks a free port that
    // the handle reports.
    server::IoRuntime runtime{1};
    server::ServerConfig config;
    config.media_folder = media();
    config.bridge = db::make_engine_bridge(engine);
    config.media_path_by_id = db::make_media_path_by_id(engine);
    config.media_has_thumbnail = db::make_media_has_thumbnail(engine);
    // Every token is accepted, so the fetch needs no credentials.
    config.accept_token = [](const std::optional<std::string>&) { return true; };
    config.port = 0;
    auto handle = server::start_server(runtime.context(), std::move(config));
    if (!handle) return "error: " + handle.error();
    // python3 writes the body as raw bytes. urlopen raises on an error status, so the exit status
    // is non-zero and "error" is answered.
    auto r = run_command(
        "python3 -c 'import sys, urllib.request; "
        "sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1]).read())' http://127.0.0.1:" +
        std::to_string(handle->port) + target + " 2>/dev/null");
    return r.status == 0 ? r.output : "error";
  }

  fs::path media() { return dir / "media"; }
  fs::path thumbnail(const Json& asset) { return media() / "thumbnails" / (asset["id"].get<std::string>() + ".png"); }
};

// Of eight picks, four are imported: Photo.JPG, a.webp, movie.MP4 and broken.png. The other four
// are skipped without failing the import.
TEST_F(MediaCommandTest, ImportCopiesKnownFilesAndMeasuresImages) {
  ASSERT_TRUE(write_test_image(picked("Photo.JPG"), 640, 480));
  ASSERT_TRUE(write_test_image(picked("a.webp"), 800, 600));
  write_bytes(picked("clip.MKV"), "not used");
  write_bytes(picked("notes.txt"), "not used");
  write_bytes(picked("movie.MP4"), std::string(5000, 'v'));
  write_bytes(picked("broken.png"), "no image in here");
  // Its mp4 extension is known, so it reaches the copy step and has to be skipped there.
  ASSERT_EQ(mkfifo(picked("x.mp4").c_str(), 0600), 0);  // would block a plain copy

  Json list = import({picked("Photo.JPG"), picked("clip.MKV"), picked("notes.txt"), picked("a.webp"),
                      picked("movie.MP4"), picked("broken.png"), picked("x.mp4"), dir / "picked" / "gone.png"});
  ASSERT_EQ(list.size(), 4u) << dump_json(list);
  // The import answers the same list as media:list, so every row was inserted before the answer.
  EXPECT_EQ(list, call("media:list", "{}").value());

  Json photo = asset_named(list, "Photo.JPG");
  const std::string photo_id = photo["id"];
  // 36 characters is the textual UUID with its hyphens.
  EXPECT_EQ(photo_id.size(), 36u);
  // The copy keeps the bytes and takes a lower-case extension: "Photo.JPG" is stored as
  // "{id}.jpg".
  EXPECT_EQ(read_file(media() / (photo_id + ".jpg")), read_file(picked("Photo.JPG")));
  EXPECT_EQ(photo["mediaType"], "image");
  EXPECT_EQ(photo["width"], 640);
  EXPECT_EQ(photo["height"], 480);
  EXPECT_EQ(photo["sizeBytes"], fs::file_size(picked("Photo.JPG")));
  EXPECT_EQ(photo["hasThumbnail"], true);
  EXPECT_EQ(photo["isBundled"], false);
  EXPECT_EQ(rows("SELECT path FROM media_assets WHERE id = ?1", {photo_id}), photo_id + ".jpg");

  Json webp = asset_named(list, "a.webp");
  EXPECT_EQ(webp["width"], 800);
  EXPECT_EQ(webp["height"], 600);
  auto thumb = read_png_header(thumbnail(webp));
  // 800×600 comes out as 400×300 here, keeping the 4:3 shape.
  EXPECT_EQ(thumb.width, 400u);
  EXPECT_EQ(thumb.height, 300u);
  // The server answers /media/thumbnails/{id} with the bytes on disk.
  EXPECT_EQ(fetch("/media/thumbnails/" + webp["id"].get<std::string>()), read_file(thumbnail(webp)));

  Json movie = asset_named(list, "movie.MP4");
  EXPECT_EQ(movie["mediaType"], "video");
  // Videos get no size or duration at import; media:reportVideoMetadata fills them in later.
  EXPECT_TRUE(movie["width"].is_null());
  EXPECT_TRUE(movie["height"].is_null());
  EXPECT_TRUE(movie["durationS"].is_null());
  EXPECT_EQ(movie["sizeBytes"], 5000);
  EXPECT_EQ(movie["hasThumbnail"], false);
  EXPECT_TRUE(fs::exists(media() / (movie["id"].get<std::string>() + ".mp4")));
  EXPECT_FALSE(fs::exists(thumbnail(movie)));
  // No thumbnail file exists for a video, so the server's fetch fails.
  EXPECT_EQ(fetch("/media/thumbnails/" + movie["id"].get<std::string>()), "error");

  // A file that holds no image is still an image, without its size.
  Json broken = asset_named(list, "broken.png");
  EXPECT_EQ(broken["mediaType"], "image");
  EXPECT_TRUE(broken["width"].is_null());
  // hasThumbnail is set before write_thumbnail runs, so it stays true although no thumbnail file
  // is written.
  EXPECT_EQ(broken["hasThumbnail"], true);

  // The four copies and two thumbnails, nothing else.
  std::size_t files = 0;
  // Only regular files count, so the thumbnails folder itself is left out of the six.
  for (const auto& e : fs::recursive_directory_iterator(media())) files += e.is_regular_file();
  EXPECT_EQ(files, 6u);
}

TEST_F(MediaCommandTest, CancelledDialogAnswersTheUnchangedList) {
  host.picked = std::optional<std::vector<fs::path>>();
  EXPECT_EQ(answer("media:import", "{}"), "[]");
  // A cancel skips the copy step, so the media folder is not even created.
  EXPECT_FALSE(fs::exists(media()));

  write_bytes(picked("one.mp4"), "v");
  Json before = import({picked("one.mp4")});
  ASSERT_EQ(before.size(), 1u);
  host.picked = std::optional<std::vector<fs::path>>();
  // A cancelled dialog and an empty pick both answer the list as it was.
  EXPECT_EQ(call("media:import", "{}").value(), before);
  host.picked = std::optional(std::vector<fs::path>{});
  EXPECT_EQ(call("media:import", "{}").value(), before);
  host.picked = unexpected(std::string("The dialog could not open"));
  // A dialog that fails to open answers its error as the command's error text.
  EXPECT_EQ(answer("media:import", "{}"), "error: The dialog could not open");
}

// Shows that the copies run with the Engine lock free. Before each copy, another thread reads the
// list and changes the output mode, and both must finish.
TEST_F(MediaCommandTest, ImportAnswersOtherCommandsWhileItCopies) {
  write_bytes(picked("first.mp4"), std::string(1 << 20, 'a'));
  write_bytes(picked("second.mp4"), std::string(1 << 20, 'b'));
  host.picked = std::optional(std::vector<fs::path>{picked("first.mp4"), picked("second.mp4")});

  auto bridge = db::make_engine_bridge(engine);
  std::vector<std::string> seen;
  auto before_copy = [&](const fs::path& source) {
    // Another thread asks for the list and changes the output mode while the
    // import is between its copies. With the Engine lock held here this
    // thread would wait for ever.
    std::thread other([&] {
      // The list is "[]" both times, because rows are inserted only after all copies.
      seen.push_back(source.filename().string() + ": " + answer("media:list", "{}"));
      // Each output-mode change raises the live revision by one, to 1 and then 2.
      bridge->set_output_mode(db::OutputMode::Blank);
      seen.push_back("live revision " + std::to_string(bridge->snapshot().rev));
    });
    other.join();
  };
  auto r = desktop::import_media(*engine, host, before_copy);
  ASSERT_TRUE(r) << desktop::command_error_text(r.error());
  EXPECT_EQ(r->size(), 2u);
  // The entries alternate list and revision per source, in picked order.
  EXPECT_EQ(seen, (std::vector<std::string>{"first.mp4: []", "live revision 1", "second.mp4: []", "live revision 2"}));
}

// Each case puts the asset in use one way, expects its refusal with row, copy and thumbnail
// untouched, then undoes that use before the next case.
TEST_F(MediaCommandTest, DeleteRefusalsLeaveTheAssetInPlace) {
  ASSERT_TRUE(write_test_image(picked("logo.png"), 500, 100));
  Json asset = import({picked("logo.png")})[0];
  const std::string id = asset["id"];
  const fs::path file = media() / (id + ".png");
  ASSERT_TRUE(fs::exists(file));
  ASSERT_TRUE(fs::exists(thumbnail(asset)));

  // Uses a theme the store already holds; ordering by id makes the pick repeatable.
  const std::string theme_id = rows("SELECT id FROM themes ORDER BY id LIMIT 1");
  const std::string theme_name = rows("SELECT name FROM themes WHERE id = ?1", {theme_id});
  struct Case {
    std::string set_up, undo, error;
  };
  // The logo value is JSON text, hence the quotes around the id in the second case.
  const std::vector<Case> cases = {
      {"UPDATE themes SET bg_media_id = '" + id + "' WHERE id = '" + theme_id + "'",
       "UPDATE themes SET bg_media_id = NULL", "Still used as the background for theme \"" + theme_name + "\""},
      {"INSERT OR REPLACE INTO settings (key, value) VALUES ('logoMediaId', '\"" + id + "\"')",
       "DELETE FROM settings WHERE key = 'logoMediaId'", "Still set as the Logo-mode image"},
      {"INSERT INTO presentations (id, type, title, payload, created_at, updated_at) VALUES "
       "('p1', 'media', 'Clip', '{\"fill\":\"cover\",\"mediaId\":\"" + id + "\"}', 'x', 'x')",
       "DELETE FROM presentations", "Still added to the schedule as a media item"},
  };
  for (const Case& c : cases) {
    run_sql(c.set_up);
    EXPECT_EQ(answer("media:delete", R"({"id":")" + id + R"("})"), "error: " + c.error);
    EXPECT_EQ(rows("SELECT count(*) FROM media_assets"), "1") << c.error;
    EXPECT_TRUE(fs::exists(file)) << c.error;
    EXPECT_TRUE(fs::exists(thumbnail(asset))) << c.error;
    run_sql(c.undo);
  }

  // A logo setting of null or of another asset, and a media item of another
  // asset or with an unreadable payload, refuse nothing.
  run_sql("INSERT OR REPLACE INTO settings (key, value) VALUES ('logoMediaId', 'null');"
          "INSERT INTO presentations (id, type, title, payload, created_at, updated_at) VALUES "
          "('p2', 'media', 'Other', '{\"mediaId\":\"other\"}', 'x', 'x'),"
          "('p3', 'media', 'Bad', 'not json', 'x', 'x')");
  // With all three checks passing, the row, the copy and the thumbnail go and null is answered.
  EXPECT_EQ(answer("media:delete", R"({"id":")" + id + R"("})"), "null");
  EXPECT_EQ(rows("SELECT count(*) FROM media_assets"), "0");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(thumbnail(asset)));

  // An unknown id is not an error: there is nothing to refuse and nothing to remove.
  EXPECT_EQ(answer("media:delete", R"({"id":"no-such-asset"})"), "null");
  // A missing id fails argument reading; only the message prefix is compared.
  EXPECT_EQ(answer("media:delete", "{}").rfind("error: argument `id` of command `media:delete`", 0), 0u);
}

// Rows are inserted straight into the store, with stored paths and ids that try to reach outside
// the media folder.
TEST_F(MediaCommandTest, DeleteNeverRemovesFilesOutsideTheMediaFolder) {
  fs::create_directories(media() / "thumbnails");
  const fs::path victim = dir / "victim.png";
  write_bytes(victim, "keep me");
  write_bytes(media() / "x.png", "keep me too");
  // The link lies inside the folder, but its target is outside, so deleting through it must leave
  // victim.png as it is.
  fs::create_symlink(victim, media() / "link.png");
  struct Case {
    std::string id, stored_path;
  };
  // "up" climbs out, "absolute" names the victim directly, "link" goes through the symlink,
  // "itself" is the media folder, and "../x" is an id whose thumbnail name would be media/x.png.
  for (const Case& c : {Case{"up", "../victim.png"}, Case{"absolute", victim.string()},
                        Case{"link", "link.png"}, Case{"itself", "."}, Case{"../x", "nothing.png"}}) {
    run_sql("INSERT INTO media_assets (id, file_name, path, media_type, thumbnail_path, created_at, is_bundled) "
            "VALUES ('" + c.id + "', 'f', '" + c.stored_path + "', 'image', 'x.png', 'now', 0)");
    // Every case answers null and its row goes, while every file outside the asset stays.
    EXPECT_EQ(answer("media:delete", Json{{"id", c.id}}.dump()), "null") << c.id;
    EXPECT_EQ(read_file(victim), "keep me") << c.id;
    EXPECT_EQ(read_file(media() / "x.png"), "keep me too") << c.id;
    // The "itself" case must leave the folder tree standing as well.
    EXPECT_TRUE(fs::is_directory(media() / "thumbnails")) << c.id;
  }
  EXPECT_EQ(rows("SELECT count(*) FROM media_assets"), "0");
}

TEST_F(MediaCommandTest, SetLogoStoresTheIdAndShowsItsUrl) {
  // setLogo does not check the id against the library.
  EXPECT_EQ(answer("media:setLogo", R"({"id":"no-such-asset"})"), "null");
  EXPECT_EQ(rows("SELECT value FROM settings WHERE key = 'logoMediaId'"), R"("no-such-asset")");
  EXPECT_EQ(engine->lock().controller().state.logo_url, "http://127.0.0.1:4319/media/no-such-asset");
  EXPECT_EQ(answer("media:setLogo", R"({"id":null})"), "null");
  EXPECT_EQ(rows("SELECT value FROM settings WHERE key = 'logoMediaId'"), "null");
  EXPECT_EQ(engine->lock().controller().state.logo_url, std::nullopt);
  // Each successful setLogo notifies once, so the revisions are 1 and 2.
  EXPECT_EQ(notified_revs, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(answer("media:setLogo", R"({"id":7})").rfind("error: argument `id` of command `media:setLogo`", 0), 0u);
  // A bad argument fails before the lock is taken, so no notification follows.
  EXPECT_EQ(notified_revs.size(), 2u);
}

// Imports one video and one image, then reports metadata with a PNG that the system base64 tool
// encoded.
TEST_F(MediaCommandTest, VideoMetadataStoresTheReportedThumbnail) {
  write_bytes(picked("clip.mp4"), "video");
  ASSERT_TRUE(write_test_image(picked("frame.png"), 16, 9));
  ASSERT_TRUE(write_test_image(picked("still.png"), 16, 9));
  Json list = import({picked("clip.mp4"), picked("still.png")});
  const std::string video = asset_named(list, "clip.mp4")["id"];
  const std::string image = asset_named(list, "still.png")["id"];
  const std::string png = read_file(picked("frame.png"));
  // -w0 keeps the Base64 on one line, as a data URL needs.
  auto encoded = run_command("base64 -w0 '" + picked("frame.png").string() + "'");
  ASSERT_EQ(encoded.status, 0);

  auto report = [&](const std::string& id, const std::string& data_url) {
    Json input = {{"id", id}, {"width", 1920}, {"height", 1080}, {"durationS", 12.5},
                  {"thumbnailPngDataUrl", data_url}};
    return answer("media:reportVideoMetadata", Json{{"input", input}}.dump());
  };
  const std::int64_t rev_before = rev();
  EXPECT_EQ(report(video, "data:image/png;base64," + encoded.output), "null");
  EXPECT_EQ(read_file(media() / "thumbnails" / (video + ".png")), png);
  Json listed = asset_named(call("media:list", "{}").value(), "clip.mp4");
  EXPECT_EQ(dump_json(listed["width"]) + " " + dump_json(listed["height"]) + " " + dump_json(listed["durationS"]) +
                " " + dump_json(listed["hasThumbnail"]),
            "1920 1080 12.5 true");
  // One accepted report raises the revision by exactly one.
  EXPECT_EQ(rev(), rev_before + 1);
  EXPECT_EQ(report(video, encoded.output), "null");  // without the prefix the whole text is Base64
  EXPECT_EQ(read_file(media() / "thumbnails" / (video + ".png")), png);

  // Refused before anything is written: a path in the id, an image, an unknown id.
  const auto files_before = std::distance(fs::recursive_directory_iterator(dir.path()), fs::recursive_directory_iterator());
  // "../x", "a/b" and ".." fail is_safe_file_id, while the image and "none" fail the video lookup;
  // all give the same answer.
  for (const std::string& id : {std::string("../x"), std::string("a/b"), std::string(".."), image, std::string("none")})
    EXPECT_EQ(report(id, encoded.output), "error: Not a video of the media library") << id;
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.path()), fs::recursive_directory_iterator()), files_before);
  // Only the first accepted report stored width 1920; the refused ones changed no row.
  EXPECT_EQ(rows("SELECT count(*) FROM media_assets WHERE width = 1920"), "1");

  // A Base64 failure is answered after the row is updated; the file stays as it was.
  EXPECT_EQ(report(video, "DATA:IMAGE/PNG;BASE64,AA"), "error: invalid Base64 character at offset 4");
  // The row was updated, but the file keeps the earlier bytes.
  EXPECT_EQ(read_file(media() / "thumbnails" / (video + ".png")), png);

  struct Case {
    std::string args, reason;
  };
  for (const Case& c : {
           // The record reader names the first bad field in its error.
           Case{R"({"input":{"id":"x","width":1,"height":1,"thumbnailPngDataUrl":""}})", "missing field `durationS`"},
           Case{R"({"input":{"id":"x","width":1,"height":1,"durationS":null,"thumbnailPngDataUrl":""}})",
                "field `durationS`: expected a number, found null"},
       })
    EXPECT_EQ(answer("media:reportVideoMetadata", c.args),
              "error: argument `input` of command `media:reportVideoMetadata`: " + c.reason);
}

}  // namespace
}  // namespace cr::testing
