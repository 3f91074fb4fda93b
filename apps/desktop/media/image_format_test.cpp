/*
 * Table test of sniff_image_format. Each handled signature is recognised, while WAVE, SVG, PDF,
 * TIFF, a cut-off PNG signature and empty input give none.
 */
#include "media/image_format.hpp"

#include <gtest/gtest.h>

namespace cr::desktop {
namespace {

TEST(ImageFormat, RecognisedByFirstBytes) {
  using F = ImageFormat;
  const std::vector<std::pair<std::string, std::optional<F>>> cases = {
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), F::png},
      {"\xff\xd8\xff\xe0", F::jpeg},
      {"GIF89a...", F::gif},
      {"GIF87a...", F::gif},
      {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), F::webp},
      {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
      {"BM\x36\0\0\0", F::bmp},
      {"<?xml version=\"1.0\"?><svg", std::nullopt},
      {"%PDF-1.7", std::nullopt},
      {"II*\0", std::nullopt},  // TIFF
      {"\x89PN", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [head, want] : cases) EXPECT_EQ(sniff_image_format(head), want) << head;
}

}  // namespace
}  // namespace cr::desktop
