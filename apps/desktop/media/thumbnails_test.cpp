/*
 * Tests thumbnail sizing and write_thumbnail. Images are made through libvips, thumbnailed, and
 * then checked through their PNG header fields. Failures must leave no file beside the fixtures,
 * the pixel cap must hold at its exact limit, and an earlier thumbnail must be replaced.
 */
#include "media/thumbnails.hpp"

#include <gtest/gtest.h>

#include "media/test_images.hpp"
#include "testing/temp_dir.hpp"

namespace cr::desktop {
namespace {

namespace fs = std::filesystem;
using cr::testing::TempDir;
using testing::read_png_header;
using testing::write_bytes;
using testing::write_test_image;

// Names of the files in the folder other than `keep`.
std::vector<std::string> others(const fs::path& dir, const std::vector<std::string>& keep) {
  // Used to show that a failed or finished run leaves no thumbnail or ".part-" temporary file
  // behind.
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    auto name = e.path().filename().string();
    if (std::find(keep.begin(), keep.end(), name) == keep.end()) out.push_back(name);
  }
  return out;
}

TEST(ThumbnailSize, ScalesOnlyWideImages) {
  // 1000 x 1001 scales by 0.4, giving 400.4, which rounds to 400. 6000 x 4000 gives 266.67, which
  // becomes 267.
  const std::vector<std::pair<ImageSize, ImageSize>> cases = {
      {{1920, 1080}, {400, 225}},
      {{300, 2000}, {300, 2000}},
      {{401, 1}, {400, 1}},
      {{400, 400}, {400, 400}},
      {{800, 600}, {400, 300}},
      {{6000, 4000}, {400, 267}},
      {{1000, 1001}, {400, 400}},   // 400.4
      {{800, 3}, {400, 2}},         // 1.5 rounds away from zero
      {{10000, 1}, {400, 1}},       // 0.04, kept at least 1
      {{1, 1}, {1, 1}},
  };
  for (const auto& [in, want] : cases)
    EXPECT_EQ(thumbnail_size(in), want) << in.width << "x" << in.height;
}

TEST(WriteThumbnail, EachFormatGivesAPngOfTheRuleSize) {
  TempDir dir;
  struct Case {
    std::string file;
    int width, height, bands;
    int thumb_width, thumb_height, colour_type;  // PNG colour types: 0 grey, 2 RGB, 4 grey+alpha, 6 RGBA
  };
  // For d.gif, 450 x 100 scales by 400/450, giving 88.9, which rounds to 89. For f.png, 401 x 1
  // keeps a height of 1 and its grey+alpha colour type 4.
  const std::vector<Case> cases = {
      {"a.webp", 800, 600, 3, 400, 300, 2},
      {"b.png", 1920, 1080, 4, 400, 225, 6},
      {"c.jpg", 1920, 1080, 3, 400, 225, 2},
      {"d.gif", 450, 100, 3, 400, 89, 2},
      {"e.png", 300, 2000, 1, 300, 2000, 0},
      {"f.png", 401, 1, 2, 400, 1, 4},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(write_test_image(dir / c.file, c.width, c.height, c.bands)) << c.file;
    auto size = write_thumbnail(dir / c.file, dir / (c.file + ".thumb.png"));
    ASSERT_TRUE(size) << c.file << ": " << size.error();
    // The result is the source size, not the thumbnail size.
    EXPECT_EQ(*size, (ImageSize{c.width, c.height})) << c.file;
    auto png = read_png_header(dir / (c.file + ".thumb.png"));
    EXPECT_EQ(png.width, static_cast<std::uint32_t>(c.thumb_width)) << c.file;
    EXPECT_EQ(png.height, static_cast<std::uint32_t>(c.thumb_height)) << c.file;
    if (c.file != "d.gif") {  // GIF decodes with an alpha band
      EXPECT_EQ(png.colour_type, c.colour_type) << c.file;
    }
  }
  // A solid 800 x 600 BMP goes through decode_bmp rather than a libvips loader.
  write_bytes(dir / "g.bmp", testing::solid_bmp(800, 600, 200, 10, 30));
  auto bmp = write_thumbnail(dir / "g.bmp", dir / "g.png");
  ASSERT_TRUE(bmp) << bmp.error();
  EXPECT_EQ(*bmp, (ImageSize{800, 600}));
  EXPECT_EQ(read_png_header(dir / "g.png").width, 400u);
  EXPECT_EQ(read_png_header(dir / "g.png").height, 300u);
}

// JPEG bytes in a file named .png are still decoded as JPEG.
TEST(WriteThumbnail, ContentDecidesTheFormatNotTheName) {
  TempDir dir;
  ASSERT_TRUE(write_test_image(dir / "real.jpg", 640, 480));
  fs::copy_file(dir / "real.jpg", dir / "photo.png");
  auto size = write_thumbnail(dir / "photo.png", dir / "t.png");
  ASSERT_TRUE(size) << size.error();
  EXPECT_EQ(*size, (ImageSize{640, 480}));
}

// Each input fails, either on the signature check, in decoding, or when opening the missing file.
// Afterwards only the fixtures remain in the folder.
TEST(WriteThumbnail, OtherContentFailsAndLeavesNoFile) {
  TempDir dir;
  ASSERT_TRUE(write_test_image(dir / "src.tif", 64, 64));
  ASSERT_TRUE(write_test_image(dir / "src.ppm", 64, 64));
  fs::copy_file(dir / "src.tif", dir / "tiff.png");
  fs::copy_file(dir / "src.tif", dir / "tiff.jpg");
  fs::copy_file(dir / "src.ppm", dir / "ppm.bmp");
  write_bytes(dir / "svg.png",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)");
  write_bytes(dir / "pdf.png", "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n");
  write_bytes(dir / "broken.png", "this is not an image");
  write_bytes(dir / "empty.gif", "");
  write_bytes(dir / "cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
  const std::vector<std::string> fixtures = {"src.tif", "src.ppm", "tiff.png", "tiff.jpg", "ppm.bmp", "svg.png",
                                             "pdf.png", "broken.png", "empty.gif", "cut.png"};
  for (const std::string name : {"tiff.png", "tiff.jpg", "ppm.bmp", "svg.png", "pdf.png", "broken.png",
                                 "empty.gif", "cut.png", "missing.png"}) {
    EXPECT_FALSE(write_thumbnail(dir / name, dir / "thumb.png")) << name;
    EXPECT_EQ(others(dir.path(), fixtures), std::vector<std::string>{}) << name;
  }
  // The other loaders stay blocked for any caller in the process.
  VipsImage* image = vips_image_new_from_file((dir / "src.tif").c_str(), nullptr);
  EXPECT_EQ(image, nullptr);
  if (image != nullptr) g_object_unref(image);
  // Clears the error the blocked loader left, so it cannot leak into later messages.
  vips_error_clear();
}

TEST(WriteThumbnail, PixelCapStopsDecompressionBombs) {
  TempDir dir;
  ASSERT_TRUE(write_test_image(dir / "big.png", 2000, 1000));
  // 2000 x 1000 is 2,000,000 pixels. The check refuses only counts strictly greater than the cap,
  // so a cap one below fails and an equal cap succeeds.
  auto capped = write_thumbnail(dir / "big.png", dir / "t.png", 1'999'999);
  EXPECT_FALSE(capped);
  EXPECT_FALSE(fs::exists(dir / "t.png"));
  EXPECT_TRUE(write_thumbnail(dir / "big.png", dir / "t.png", 2'000'000));
  // A header that claims 100000 x 100000 pixels in a few bytes.
  write_bytes(dir / "bomb.bmp", testing::bmp_file(100000, 100000, 24, 0, {}, {}, std::string(64, '\0')));
  // The claimed size is refused even though the file holds only 64 bytes of pixels.
  EXPECT_FALSE(write_thumbnail(dir / "bomb.bmp", dir / "bomb-thumb.png"));
}

TEST(WriteThumbnail, ReplacesAnEarlierThumbnail) {
  TempDir dir;
  ASSERT_TRUE(write_test_image(dir / "a.png", 500, 500));
  write_bytes(dir / "t.png", "old");
  ASSERT_TRUE(write_thumbnail(dir / "a.png", dir / "t.png"));
  EXPECT_EQ(read_png_header(dir / "t.png").width, 400u);
  // The rename replaced "old" and left no temporary file.
  EXPECT_EQ(others(dir.path(), {"a.png", "t.png"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace cr::desktop
