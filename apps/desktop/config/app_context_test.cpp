/*
 * Tests exact-path page lookup and Brotli decompression, the MIME table, both security policies
 * and the window icon. Test data is Brotli-compressed at quality 5 by a local helper.
 */
#include "config/app_context.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <array>

namespace cr::desktop {
namespace {

std::string compress(const std::string& data) {
  // size goes in as the buffer's capacity and comes back as the compressed length, which the
  // resize below keeps.
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size()) + 16;
  std::string out(size, '\0');
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                                    reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                                    reinterpret_cast<std::uint8_t*>(out.data())));
  out.resize(size);
  return out;
}

TEST(PageSetTest, FindsAndDecompressesByExactPath) {
  // With the 64 KiB buffer of decompress_page, 200000 bytes take four passes through its loop.
  std::string big(200000, 'x');  // larger than one output buffer
  std::string packed_html = compress("<!doctype html>"), packed_big = compress(big);
  const std::array<EmbeddedFile, 2> files = {{
      {"/index.html", reinterpret_cast<const unsigned char*>(packed_html.data()), packed_html.size()},
      {"/assets/a.js", reinterpret_cast<const unsigned char*>(packed_big.data()), packed_big.size()},
  }};
  PageSet set{files, {}};
  ASSERT_NE(find_page(set, "/index.html"), nullptr);
  // The match is an exact string compare, so a missing leading slash or a change of case finds
  // nothing.
  EXPECT_EQ(find_page(set, "index.html"), nullptr);
  EXPECT_EQ(find_page(set, "/INDEX.html"), nullptr);
  EXPECT_EQ(decompress_page(*find_page(set, "/index.html")).value(), "<!doctype html>");
  EXPECT_EQ(decompress_page(*find_page(set, "/assets/a.js")).value(), big);

  // Half of the stream ends before the decoder reaches its end, so the result is not success and
  // an error comes back.
  std::string broken = packed_big.substr(0, packed_big.size() / 2);
  EmbeddedFile cut{"/cut.js", reinterpret_cast<const unsigned char*>(broken.data()), broken.size()};
  EXPECT_FALSE(decompress_page(cut));
}

TEST(PageSetTest, ServesScriptsWithAStrictJavaScriptType) {
  // Types are picked by the path's ending, checked in table order; an unknown ending falls to
  // octet-stream.
  EXPECT_EQ(mime_type_for("/assets/index-abc.js"), "text/javascript");
  EXPECT_EQ(mime_type_for("/phone/manifest.webmanifest"), "application/manifest+json");
  EXPECT_EQ(mime_type_for("/phone/icon-192.png"), "image/png");
  EXPECT_EQ(mime_type_for("/noext"), "application/octet-stream");
}

TEST(AppContextTest, PolicyNamesTheLocalServerOurOriginAndTheScriptHashes) {
  const std::array<std::string_view, 2> hashes = {"'sha256-AAA='", "'sha256-BBB='"};
  // Both hashes should appear only in html_csp, because csp is built from an empty hash list.
  AppContext ctx = build_app_context(PageSet{{}, hashes});
  EXPECT_EQ(ctx.identifier, "dev.ovra.cantoradiant");
  EXPECT_EQ(ctx.version, "0.1.6");
  EXPECT_EQ(ctx.csp,
            "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
            "img-src 'self' data: blob: http://127.0.0.1:4319; media-src http://127.0.0.1:4319 blob:; "
            "connect-src 'self' http://127.0.0.1:4319 ws://127.0.0.1:4319 cantoradiant://app");
  EXPECT_NE(ctx.html_csp.find("script-src 'self' 'sha256-AAA=' 'sha256-BBB='; style-src"), std::string::npos);
  ASSERT_EQ(ctx.window_labels.size(), 3u);
  EXPECT_EQ(ctx.window_labels[2], "stage");
}

// A picture with a transparent margin and opaque art, not an empty or solid square.
TEST(AppContextTest, WindowIconIsASquareWithTransparentCornersAndOpaqueArt) {
  AppContext ctx = build_app_context(PageSet{});
  // 32 by 32 pixels at 4 bytes each gives 4096 bytes.
  ASSERT_EQ(ctx.window_icon.size(), std::size_t{32 * 32 * 4});
  // Alpha is byte 3 of each pixel, for example (31,31) gives index (31*32+31)*4+3 = 4095, the last
  // byte.
  auto alpha = [&](int x, int y) { return ctx.window_icon[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(31, 31), 0);
  int opaque = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) opaque += alpha(x, y) == 255;
  // More than 200 of the 1024 pixels must be fully opaque.
  EXPECT_GT(opaque, 200);
}

}  // namespace
}  // namespace cr::desktop
