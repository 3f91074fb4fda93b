/*
 * Turns an image file into a PNG thumbnail no wider than kThumbnailMaxWidth, using libvips only
 * through vips_api(). write_thumbnail sniffs the first 12 bytes to choose the format, so the name
 * does not matter. It decodes BMP with decode_bmp and the rest with the matching libvips loader,
 * refuses images over the pixel cap, and resizes to thumbnail_size of the full decoded size. It
 * converts colour spaces that PNG cannot hold to sRGB, then saves through a temporary file renamed
 * over the target. Each intermediate image is an Image that unrefs itself, so every early error
 * return releases what was built.
 */
#include "media/thumbnails.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "media/bmp_decode.hpp"
#include "media/image_format.hpp"
#include "media/vips_api.hpp"

namespace cr::desktop {

namespace {

// Only reached once vips_api() has opened the library.
const VipsApi& vips() { return *vips_api(); }

// Gives Image ownership of one reference. Each reset() in the steps below drops the previous image
// as the new one takes its place.
struct Unref {
  void operator()(VipsImage* image) const { vips().object_unref(image); }
};
using Image = std::unique_ptr<VipsImage, Unref>;

// Reads and then clears the libvips error buffer, so a later failure does not repeat old text. For
// example: "Could not decode: <detail>" with trailing newlines removed.
std::string vips_failure(std::string_view what) {
  std::string detail = vips().error_buffer();
  vips().error_clear();
  while (!detail.empty() && detail.back() == '\n') detail.pop_back();
  return std::string(what) + (detail.empty() ? "" : ": " + detail);
}

// Only a failure to open is an error. A file shorter than n gives a shorter head, and an empty
// file an empty one.
Expected<std::string, std::string> read_head(const std::filesystem::path& p, std::size_t n) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return unexpected("Could not open " + p.string());
  std::string head(n, '\0');
  in.read(head.data(), static_cast<std::streamsize>(n));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// Reads the whole file into memory and passes the pixel cap to decode_bmp. The decoded pixels are
// copied into a new libvips image, so the local buffer may go when the function returns.
Expected<Image, std::string> load_bmp(const std::filesystem::path& p, std::int64_t max_pixels) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return unexpected("Could not open " + p.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CR_ASSIGN(DecodedBmp bmp, decode_bmp(bytes, max_pixels));
  VipsImage* out = vips().image_new_from_memory_copy(bmp.pixels.data(), bmp.pixels.size(),
                                                     static_cast<int>(bmp.width), static_cast<int>(bmp.height),
                                                     bmp.bands, VIPS_FORMAT_UCHAR);
  if (out == nullptr) return unexpected(vips_failure("Could not decode"));
  return Image(out);
}

// Opens the image lazily; JPEG is shrunk while decoding when that keeps it at
// least as wide as the thumbnail.
Expected<Image, std::string> load(const std::filesystem::path& p, ImageFormat format,
                                  std::int64_t max_pixels, ImageSize& decoded) {
  if (format == ImageFormat::bmp) {
    CR_ASSIGN(Image img, load_bmp(p, max_pixels));
    // decoded always reports the source size, which write_thumbnail returns.
    decoded = {vips().image_get_width(img.get()), vips().image_get_height(img.get())};
    return img;
  }
  VipsImage* raw = nullptr;
  const char* file = p.c_str();
  // Sequential access lets libvips stream the pixels in a single top-to-bottom pass.
  const auto seq = VIPS_ACCESS_SEQUENTIAL;
  int rc = -1;
  switch (format) {
    case ImageFormat::png: rc = vips().pngload(file, &raw, "access", seq, nullptr); break;
    case ImageFormat::jpeg: rc = vips().jpegload(file, &raw, "access", seq, nullptr); break;
    case ImageFormat::gif: rc = vips().gifload(file, &raw, "access", seq, nullptr); break;
    case ImageFormat::webp: rc = vips().webpload(file, &raw, "access", seq, nullptr); break;
    // Never reached, since BMP returned above. The case keeps the switch covering every
    // enumerator.
    case ImageFormat::bmp: break;
  }
  if (rc != 0) return unexpected(vips_failure("Could not decode"));
  Image img(raw);
  decoded = {vips().image_get_width(raw), vips().image_get_height(raw)};
  // The loaders are lazy, so the size is known from the header before any pixel is decoded. The
  // product is in 64 bits. For example, 2000 x 1000 = 2,000,000 is refused under a cap of
  // 1,999,999.
  if (decoded.width * decoded.height > max_pixels) return unexpected(std::string("Too many pixels"));
  if (format == ImageFormat::jpeg) {
    int shrink = 1;
    while (shrink < 8 && decoded.width / (shrink * 2) >= kThumbnailMaxWidth) shrink *= 2;
    if (shrink > 1) {
      VipsImage* small = nullptr;
      // The file is reopened with the shrink factor, and reset releases the full-size image.
      // decoded keeps the full size, and resize scales from whatever width it is given.
      if (vips().jpegload(file, &small, "access", seq, "shrink", shrink, nullptr) != 0)
        return unexpected(vips_failure("Could not decode"));
      img.reset(small);
    }
  }
  return img;
}

Expected<Image, std::string> resize(Image in, ImageSize target) {
  const int w = vips().image_get_width(in.get());
  const int h = vips().image_get_height(in.get());
  // An image already at the target size, such as 300 x 2000, is returned untouched.
  if (w == target.width && h == target.height) return in;
  // Separate horizontal and vertical factors make both sides land on the target. For 1920 x 1080
  // to 400 x 225, both are about 0.2083.
  const double hscale = static_cast<double>(target.width) / w;
  const double vscale = static_cast<double>(target.height) / h;
  const bool alpha = vips().image_hasalpha(in.get());
  const VipsBandFormat format = vips().image_get_format(in.get());
  VipsImage* t = nullptr;
  Image work = std::move(in);
  // Colours are premultiplied by alpha before resampling, so fully transparent pixels do not tint
  // the edges of visible ones.
  if (alpha) {
    if (vips().premultiply(work.get(), &t, nullptr) != 0) return unexpected(vips_failure("Could not scale"));
    work.reset(t);
  }
  if (vips().resize(work.get(), &t, hscale, "vscale", vscale, nullptr) != 0)
    return unexpected(vips_failure("Could not scale"));
  work.reset(t);
  if (alpha) {
    if (vips().unpremultiply(work.get(), &t, nullptr) != 0) return unexpected(vips_failure("Could not scale"));
    work.reset(t);
  }
  // Casts back when the earlier steps changed the band format, so the PNG keeps the source's
  // sample type.
  if (vips().image_get_format(work.get()) != format) {
    if (vips().cast(work.get(), &t, format, nullptr) != 0) return unexpected(vips_failure("Could not scale"));
    work.reset(t);
  }
  // Rounding inside the resampler may differ by a pixel from the rule: crop or pad to it.
  if (vips().image_get_width(work.get()) != target.width || vips().image_get_height(work.get()) != target.height) {
    // Anchored at the top-left corner, an extra row or column is cropped away and a missing one is
    // filled by repeating the edge pixels.
    if (vips().gravity(work.get(), &t, VIPS_COMPASS_DIRECTION_NORTH_WEST, static_cast<int>(target.width),
                       static_cast<int>(target.height), "extend", VIPS_EXTEND_COPY, nullptr) != 0)
      return unexpected(vips_failure("Could not scale"));
    work.reset(t);
  }
  return work;
}

// PNG holds grey, grey+alpha, RGB and RGBA; other colour spaces (CMYK, Lab) become sRGB.
Expected<Image, std::string> png_colour(Image in) {
  // Grey, RGB and their 16-bit forms pass through with up to four bands. Any other space, or more
  // bands, goes through colourspace to sRGB.
  const VipsInterpretation space = vips().image_get_interpretation(in.get());
  const bool png_space = space == VIPS_INTERPRETATION_sRGB || space == VIPS_INTERPRETATION_B_W ||
                         space == VIPS_INTERPRETATION_RGB16 || space == VIPS_INTERPRETATION_GREY16 ||
                         space == VIPS_INTERPRETATION_MULTIBAND;
  if (png_space && vips().image_get_bands(in.get()) <= 4) return in;
  VipsImage* t = nullptr;
  if (vips().colourspace(in.get(), &t, VIPS_INTERPRETATION_sRGB, nullptr) != 0)
    return unexpected(vips_failure("Could not convert colours"));
  return Image(t);
}

}  // namespace

// A source of width 400 or less, or with a non-positive height, comes back unchanged; this also
// avoids dividing by zero.
ImageSize thumbnail_size(ImageSize d) {
  if (d.width <= kThumbnailMaxWidth || d.height <= 0) return d;
  // The second bound keeps the scaled height within 4294967295. For 6000 x 4000, the ratio is
  // 400/6000, and 4000 times that is 266.67, which gives 267.
  const double ratio = std::min(static_cast<double>(kThumbnailMaxWidth) / static_cast<double>(d.width),
                                4294967295.0 / static_cast<double>(d.height));
  auto scaled = [&](std::int64_t v) {
    // std::round rounds halves away from zero, and max keeps each side at least 1. For 800 x 3,
    // the ratio is 0.5 and 1.5 becomes 2. For 10000 x 1, 0.04 rounds to 0 and is raised to 1.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(static_cast<double>(v) * ratio)));
  };
  return {scaled(d.width), scaled(d.height)};
}

Expected<ImageSize, std::string> write_thumbnail(const std::filesystem::path& image,
                                                 const std::filesystem::path& thumbnail,
                                                 std::int64_t max_pixels) {
  // Fails with the message kept from the first attempt to open libvips.
  if (!vips_api()) return unexpected("Could not load libvips: " + vips_api().error());
  CR_ASSIGN(std::string head, read_head(image, 12));
  // Content that none of the five signatures matches would be refused by every
  // loader anyway; it never reaches one (an empty file can crash libvips).
  auto format = sniff_image_format(head);
  if (!format) return unexpected(std::string("Unsupported image format"));

  ImageSize decoded;
  CR_ASSIGN(Image img, load(image, *format, max_pixels, decoded));
  // The target comes from the full decoded size, even when JPEG was loaded already shrunk.
  CR_ASSIGN(img, resize(std::move(img), thumbnail_size(decoded)));
  CR_ASSIGN(img, png_colour(std::move(img)));

  // The temporary file sits beside the thumbnail so the rename stays within one filesystem. An
  // earlier thumbnail stays whole until the rename replaces it.
  std::string temp = thumbnail.string() + ".part-XXXXXX";
  // mkstemp replaces the X's in place and creates the file. Its descriptor is closed because
  // pngsave writes by name.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return unexpected("Could not create " + thumbnail.string());
  ::close(fd);
  // On a failed save or rename the temporary file is removed, so no .part file stays behind.
  if (vips().pngsave(img.get(), temp.c_str(), "compression", 6, "strip", TRUE, nullptr) != 0) {
    ::unlink(temp.c_str());
    return unexpected(vips_failure("Could not write the thumbnail"));
  }
  std::error_code ec;
  std::filesystem::rename(temp, thumbnail, ec);
  if (ec) {
    ::unlink(temp.c_str());
    return unexpected("Could not write " + thumbnail.string() + ": " + ec.message());
  }
  // Gives the source image's size, not the thumbnail's.
  return decoded;
}

}  // namespace cr::desktop
