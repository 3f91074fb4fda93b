/*
 * Decodes an uncompressed BMP held in memory into rows of RGB or RGBA bytes, top row first.
 * decode_bmp reads the little-endian headers with u32 and u16, checks the size, the pixel cap, the
 * compression and the depth, builds either bit-field masks or a palette, and checks that all rows
 * fit in the file before it allocates the pixel buffer. Pixels of 16 and 32 bits go through one
 * Channel per mask; palette and 24-bit pixels are stored blue, green, red and are reordered to
 * RGB. Every error text starts with "BMP: ".
 */
#include "media/bmp_decode.hpp"

#include <bit>
#include <limits>

namespace cr::desktop {

namespace {

// Little-endian read; the caller must have checked that four bytes exist at this offset.
std::uint32_t u32(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}
std::uint16_t u16(std::string_view s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                    static_cast<unsigned char>(s[at + 1]) << 8);
}

// Scales the masked field of a pixel to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  // shift is the count of trailing zero bits and max is the field's largest value; for 0x7C00,
  // shift is 10 and max is 31.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  // A 5-bit field of 31 gives 31*255/31 = 255 and 16 gives 4080/31 = 131. The 64-bit product keeps
  // a full 32-bit field times 255 from overflowing. A zero mask gives 0.
  std::uint8_t operator()(std::uint32_t px) const {
    if (mask == 0) return 0;
    return static_cast<std::uint8_t>(std::uint64_t{(px & mask) >> shift} * 255u / max);
  }
};

// Compression codes as stored in the info header.
constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

}  // namespace

Expected<DecodedBmp, std::string> decode_bmp(std::string_view f, std::int64_t max_pixels) {
  auto fail = [](const char* why) { return unexpected(std::string("BMP: ") + why); };
  // 14 bytes of file header plus the smallest (40-byte) info header.
  if (f.size() < 14 + 40 || f.substr(0, 2) != "BM") return fail("not a BMP file");
  const std::uint32_t data_offset = u32(f, 10);
  const std::uint32_t dib_size = u32(f, 14);
  // The sum is taken in 64 bits so that a huge dib_size cannot wrap past the size check.
  if (dib_size < 40 || 14 + std::uint64_t{dib_size} > f.size()) return fail("unsupported header");
  const auto width = static_cast<std::int32_t>(u32(f, 18));
  const auto raw_height = static_cast<std::int32_t>(u32(f, 22));
  const std::uint16_t bpp = u16(f, 28);
  const std::uint32_t compression = u32(f, 30);
  const std::uint32_t colors_used = u32(f, 46);
  if (width <= 0 || raw_height == 0 || raw_height == std::numeric_limits<std::int32_t>::min())
    return fail("bad size");
  // A negative height marks rows stored top first; the absolute value is taken in 64 bits.
  const bool top_down = raw_height < 0;
  const std::int64_t height = top_down ? -std::int64_t{raw_height} : raw_height;
  // The cap is applied before any allocation: a 100000 x 100000 claim is 1e10 pixels and is
  // refused at once.
  if (std::int64_t{width} * height > max_pixels) return fail("too many pixels");

  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  // The masks follow the 40-byte info header, three for BITFIELDS and four for ALPHABITFIELDS; an
  // info header of 56 bytes or more also carries an alpha mask at its offset 52.
  if (compression == kBitFields || compression == kAlphaBitFields) {
    if (bpp != 16 && bpp != 32) return fail("bit fields need 16 or 32 bits");
    const std::size_t count = compression == kAlphaBitFields ? 4 : 3;
    if (14 + 40 + 4 * count > f.size()) return fail("truncated");
    for (std::size_t i = 0; i < count; ++i) masks[i] = u32(f, 14 + 40 + 4 * i);
    if (dib_size >= 56) masks[3] = u32(f, 14 + 52);
  } else if (compression == kRgb) {
    // Uncompressed defaults: 16 bits are 5-5-5, 32 bits are 8-8-8 with no alpha mask, so the
    // fourth byte is dropped.
    if (bpp == 16) { masks[0] = 0x7C00; masks[1] = 0x03E0; masks[2] = 0x001F; }
    if (bpp == 32) { masks[0] = 0xFF0000; masks[1] = 0xFF00; masks[2] = 0xFF; }
  } else {
    return fail("compressed BMP");
  }
  // Checked after the masks, since bit fields already limit the depth to 16 or 32.
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return fail("bad depth");

  std::vector<std::uint8_t> palette;  // RGB triples
  if (bpp <= 8) {
    // A colors_used of 0 means the full 2^bpp entries. Each entry is 4 bytes (blue, green, red,
    // unused) right after the info header and is kept as an RGB triple.
    const std::uint32_t max_entries = 1u << bpp;
    const std::uint32_t entries = colors_used == 0 ? max_entries : colors_used;
    if (entries > max_entries) return fail("bad palette");
    const std::uint64_t at = 14 + std::uint64_t{dib_size};
    if (at + 4 * std::uint64_t{entries} > f.size()) return fail("truncated");
    for (std::uint32_t i = 0; i < entries; ++i) {
      palette.push_back(static_cast<std::uint8_t>(f[at + 4 * i + 2]));
      palette.push_back(static_cast<std::uint8_t>(f[at + 4 * i + 1]));
      palette.push_back(static_cast<std::uint8_t>(f[at + 4 * i]));
    }
  }

  // Rows are padded to whole 4-byte words: 2 pixels at 24 bits are 48 bits, (48 + 31) / 32 * 4 = 8
  // bytes.
  const std::uint64_t stride = (std::uint64_t{bpp} * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
  // Compared against the bytes left after data_offset so that no sum can wrap.
  if (data_offset > f.size() || stride * static_cast<std::uint64_t>(height) > f.size() - data_offset)
    return fail("truncated");

  DecodedBmp out;
  out.width = width;
  out.height = height;
  // Four bands only when an alpha mask exists; otherwise the 255 default alpha is never written.
  out.bands = masks[3] != 0 ? 4 : 3;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                    static_cast<std::size_t>(out.bands));
  const Channel r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
  std::size_t o = 0;
  for (std::int64_t y = 0; y < height; ++y) {
    // A bottom-up file stores the last row first, so output row y reads source row height-1-y.
    const std::int64_t src_row = top_down ? y : height - 1 - y;
    const auto* row = reinterpret_cast<const std::uint8_t*>(f.data() + data_offset) +
                      static_cast<std::uint64_t>(src_row) * stride;
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t px[4] = {0, 0, 0, 255};
      if (bpp <= 8) {
        // Indices are packed from the high bits down: at 1 bit, x=0 shifts by 7; the byte 0xA0
        // gives indices 1, 0, 1, 0, ...
        const std::uint32_t bit = static_cast<std::uint32_t>(x) * bpp;
        const std::uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // Refuses an index past the entries actually read, for example index 5 with a one-entry
        // palette.
        if (3 * std::size_t{index} + 2 >= palette.size()) return fail("bad palette index");
        px[0] = palette[3 * index];
        px[1] = palette[3 * index + 1];
        px[2] = palette[3 * index + 2];
      } else if (bpp == 24) {
        px[0] = row[3 * x + 2];
        px[1] = row[3 * x + 1];
        px[2] = row[3 * x];
      } else {
        // The 16- or 32-bit pixel value is read little-endian before masking.
        std::uint32_t v = bpp == 16 ? std::uint32_t{row[2 * x]} | std::uint32_t{row[2 * x + 1]} << 8
                                    : std::uint32_t{row[4 * x]} | std::uint32_t{row[4 * x + 1]} << 8 |
                                          std::uint32_t{row[4 * x + 2]} << 16 |
                                          std::uint32_t{row[4 * x + 3]} << 24;
        px[0] = r(v);
        px[1] = g(v);
        px[2] = b(v);
        px[3] = a(v);
      }
      for (int k = 0; k < out.bands; ++k) out.pixels[o++] = px[k];
    }
  }
  return out;
}

}  // namespace cr::desktop
