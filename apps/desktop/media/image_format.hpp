#pragma once
// The image formats the media library decodes, recognised by their first bytes.
#include <cstdint>
#include <optional>
#include <string_view>

namespace cr::desktop {

enum class ImageFormat { png, jpeg, gif, webp, bmp };

// Needs at most the first 12 bytes of the file.
std::optional<ImageFormat> sniff_image_format(std::string_view head);

}  // namespace cr::desktop
