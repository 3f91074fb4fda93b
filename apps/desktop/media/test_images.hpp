#pragma once
// Image files made by the tests themselves.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <vips/vips.h>

namespace cr::desktop::testing {

inline void put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
inline void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A BMP with a 40-byte header (plus masks for compression 3), the given palette
// (BGRX entries) and rows as stored (bottom-up for a positive height), each padded
// by the caller to four bytes.
inline std::string bmp_file(std::int32_t width, std::int32_t height, std::uint16_t bpp,
                            std::uint32_t compression, const std::vector<std::uint32_t>& masks,
                            const std::vector<std::uint32_t>& palette, const std::string& rows) {
  std::string dib;
  put32(dib, 40);
  put32(dib, static_cast<std::uint32_t>(width));
  put32(dib, static_cast<std::uint32_t>(height));
  put16(dib, 1);
  put16(dib, bpp);
  put32(dib, compression);
  put32(dib, static_cast<std::uint32_t>(rows.size()));
  put32(dib, 2835);
  put32(dib, 2835);
  put32(dib, static_cast<std::uint32_t>(palette.size()));
  put32(dib, 0);
  for (auto m : masks) put32(dib, m);
  for (auto p : palette) put32(dib, p);
  std::string f = "BM";
  const auto offset = static_cast<std::uint32_t>(14 + dib.size());
  put32(f, offset + static_cast<std::uint32_t>(rows.size()));
  put32(f, 0);
  put32(f, offset);
  return f + dib + rows;
}

// A 24-bit BMP of the given size filled with one colour.
inline std::string solid_bmp(std::int32_t width, std::int32_t height, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b) {
  std::string row;
  for (std::int32_t x = 0; x < width; ++x) row += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
  while (row.size() % 4 != 0) row += '\0';
  std::string rows;
  for (std::int32_t y = 0; y < height; ++y) rows += row;
  return bmp_file(width, height, 24, 0, {}, {}, rows);
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A gradient image with `bands` bands (1 grey, 2 grey+alpha, 3 RGB, 4 RGBA) saved
// through the saver the file name's suffix picks. True on success.
inline bool write_test_image(const std::filesystem::path& p, int width, int height, int bands = 3) {
  VipsImage* xyz = nullptr;
  if (vips_xyz(&xyz, width, height, nullptr) != 0) return false;
  VipsImage* sum = nullptr;
  VipsImage* parts[2];
  vips_extract_band(xyz, &parts[0], 0, nullptr);
  vips_extract_band(xyz, &parts[1], 1, nullptr);
  vips_add(parts[0], parts[1], &sum, nullptr);
  VipsImage* banded = nullptr;
  VipsImage* copies[4] = {sum, sum, sum, sum};
  vips_bandjoin(copies, &banded, bands, nullptr);
  VipsImage* uchar = nullptr;
  vips_cast(banded, &uchar, VIPS_FORMAT_UCHAR, nullptr);
  VipsImage* tagged = nullptr;
  vips_copy(uchar, &tagged, "interpretation", bands >= 3 ? VIPS_INTERPRETATION_sRGB : VIPS_INTERPRETATION_B_W,
            nullptr);
  int rc = vips_image_write_to_file(tagged, p.c_str(), nullptr);
  for (VipsImage* i : {xyz, parts[0], parts[1], sum, banded, uchar, tagged}) g_object_unref(i);
  return rc == 0;
}

// Width, height and colour type from a PNG file's IHDR; zeros when it is not a PNG.
struct PngHeader {
  std::uint32_t width = 0, height = 0;
  int colour_type = -1;
};
inline PngHeader read_png_header(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string h(26, '\0');
  in.read(h.data(), 26);
  PngHeader out;
  if (in.gcount() != 26 || h.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || h.compare(12, 4, "IHDR") != 0) return out;
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(h[at + i]);
    return v;
  };
  out.width = be32(16);
  out.height = be32(20);
  out.colour_type = static_cast<unsigned char>(h[25]);
  return out;
}

}  // namespace cr::desktop::testing
