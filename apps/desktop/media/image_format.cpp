/*
 * Matches the start of a file against the fixed signatures of PNG, JPEG, GIF, WebP and BMP, tried
 * in that order, and gives none for anything else.
 */
#include "media/image_format.hpp"

namespace cr::desktop {

std::optional<ImageFormat> sniff_image_format(std::string_view head) {
  using namespace std::string_view_literals;
  if (head.starts_with("\x89PNG\r\n\x1a\n"sv)) return ImageFormat::png;
  if (head.starts_with("\xff\xd8\xff"sv)) return ImageFormat::jpeg;
  if (head.starts_with("GIF87a"sv) || head.starts_with("GIF89a"sv)) return ImageFormat::gif;
  // WebP needs 12 bytes: a RIFF header with "WEBP" at bytes 8 to 11, so other RIFF files such as
  // WAVE are refused.
  if (head.size() >= 12 && head.starts_with("RIFF"sv) && head.substr(8, 4) == "WEBP"sv)
    return ImageFormat::webp;
  if (head.starts_with("BM"sv)) return ImageFormat::bmp;
  return std::nullopt;
}

}  // namespace cr::desktop
