/*
 * Tests decode_bmp on small files that bmp_file builds from header values, masks, palette entries
 * and raw pixel bytes. The first table checks the band count and the decoded bytes for each
 * supported layout; the second checks that broken, compressed, oversized and out-of-palette files
 * are refused.
 */
#include "media/bmp_decode.hpp"

#include <gtest/gtest.h>

#include "media/test_images.hpp"

namespace cr::desktop {
namespace {

using testing::bmp_file;

// Values over 127 become the matching negative char, so each stays one byte.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

TEST(DecodeBmp, PixelLayouts) {
  struct Case {
    const char* label;
    std::string file;
    int bands;
    std::vector<std::uint8_t> pixels;  // top row first
  };
  // In the first case the file's first row is the bottom one, 6 pixel bytes plus 2 padding bytes,
  // so it appears last in the output. The 4-bit byte 0x21 gives index 2 and then index 1, so green
  // comes before blue. The 16-bit value 0x7C1F has red and blue at 31 and green at 0, so it
  // decodes to 255, 0, 255.
  const std::vector<Case> cases = {
      {"24-bit bottom-up, padded rows", bmp_file(2, 2, 24, 0, {}, {},
           bytes({0, 0, 255, 0, 255, 0, 0, 0,  /* bottom: red, green */ 255, 0, 0, 255, 255, 255, 0, 0})),
       3, {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}},
      {"24-bit top-down", bmp_file(1, -2, 24, 0, {}, {}, bytes({1, 2, 3, 0, 4, 5, 6, 0})),
       3, {3, 2, 1, 6, 5, 4}},
      {"8-bit palette", bmp_file(3, 1, 8, 0, {}, {0x00112233, 0x00445566}, bytes({1, 0, 1, 0})),
       3, {0x44, 0x55, 0x66, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
      {"1-bit palette", bmp_file(9, 1, 1, 0, {}, {0x00000000, 0x00FFFFFF}, bytes({0xA0, 0x80, 0, 0})),
       3, {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255}},
      {"4-bit palette", bmp_file(2, 1, 4, 0, {}, {0, 0x000000FF, 0x0000FF00}, bytes({0x21, 0, 0, 0})),
       3, {0, 255, 0, 0, 0, 255}},
      {"16-bit 5-5-5", bmp_file(1, 1, 16, 0, {}, {}, bytes({0x1F, 0x7C, 0, 0})), 3, {255, 0, 255}},
      {"32-bit bit fields with alpha",
       bmp_file(1, 1, 32, 6, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {}, bytes({10, 20, 30, 40})),
       4, {30, 20, 10, 40}},
      {"32-bit without alpha", bmp_file(1, 1, 32, 0, {}, {}, bytes({10, 20, 30, 99})), 3, {30, 20, 10}},
  };
  for (const auto& c : cases) {
    auto bmp = decode_bmp(c.file, 1'000'000);
    ASSERT_TRUE(bmp) << c.label << ": " << bmp.error();
    EXPECT_EQ(bmp->bands, c.bands) << c.label;
    EXPECT_EQ(bmp->pixels, c.pixels) << c.label;
  }
}

TEST(DecodeBmp, RefusesBrokenAndHugeFiles) {
  const std::string ok = bmp_file(2, 1, 24, 0, {}, {}, bytes({1, 2, 3, 4, 5, 6, 0, 0}));
  ASSERT_TRUE(decode_bmp(ok, 100));
  struct Case {
    const char* label;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"truncated pixels", ok.substr(0, ok.size() - 1)},
      {"truncated header", ok.substr(0, 30)},
      {"not BMP", "PK" + ok.substr(2)},
      {"zero width", bmp_file(0, 1, 24, 0, {}, {}, "")},
      {"RLE8", bmp_file(1, 1, 8, 1, {}, {0}, bytes({1, 0, 0, 0}))},
      {"palette index past the palette", bmp_file(1, 1, 8, 0, {}, {0}, bytes({5, 0, 0, 0}))},
      {"bad depth", bmp_file(1, 1, 7, 0, {}, {}, bytes({0, 0, 0, 0}))},
      // 100000 x 100000 claimed by a tiny file: refused before any pixel buffer exists.
      {"pixel bomb", bmp_file(100000, 100000, 24, 0, {}, {}, "")},
  };
  // Each file stays under the 150-million-pixel cap except the pixel bomb, which claims 1e10
  // pixels with no pixel data behind it.
  for (const auto& c : cases) EXPECT_FALSE(decode_bmp(c.file, 150'000'000)) << c.label;
  // The good file has two pixels, so a cap of one refuses it.
  EXPECT_FALSE(decode_bmp(ok, 1)) << "two pixels over a cap of one";
}

}  // namespace
}  // namespace cr::desktop
