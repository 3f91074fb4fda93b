#pragma once
// Image thumbnails: at most 400 pixels wide, PNG.
#include <cstdint>
#include <filesystem>
#include <string>

#include "cr/common/expected.hpp"

namespace cr::desktop {

struct ImageSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool operator==(const ImageSize&) const = default;
};

inline constexpr std::int64_t kThumbnailMaxWidth = 400;

// Wider than 400: scaled to 400 wide, halves rounded away from zero, each side at
// least 1. Otherwise unchanged; the height alone never scales.
ImageSize thumbnail_size(ImageSize decoded);

// Decoders refuse images with more pixels than this (decompression bombs).
inline constexpr std::int64_t kMaxDecodedPixels = 150'000'000;

// Decodes the image (PNG, JPEG, GIF, WebP or BMP, recognised by its first bytes
// whatever its name) and writes its thumbnail as PNG to `thumbnail` through a
// temporary file in the same folder. Gives the decoded image's size.
Expected<ImageSize, std::string> write_thumbnail(const std::filesystem::path& image,
                                                 const std::filesystem::path& thumbnail,
                                                 std::int64_t max_pixels = kMaxDecodedPixels);

}  // namespace cr::desktop
