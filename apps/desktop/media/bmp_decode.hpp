#pragma once
// A small BMP reader: uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel and
// bit-field masks; RLE and embedded JPEG/PNG are refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cr/common/expected.hpp"

namespace cr::desktop {

struct DecodedBmp {
  std::int64_t width = 0;
  std::int64_t height = 0;
  int bands = 3;                      // 3: RGB, 4: RGBA
  std::vector<std::uint8_t> pixels;   // rows top first, bands bytes a pixel
};

// Refuses images of more than max_pixels pixels before reading any pixel.
Expected<DecodedBmp, std::string> decode_bmp(std::string_view file, std::int64_t max_pixels);

}  // namespace cr::desktop
