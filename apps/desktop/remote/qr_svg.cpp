/*
 * Encodes text as a QR code with libqrencode and draws it as SVG: a white square, then one path
 * holding a square for each dark module, offset by a four-module quiet zone.
 */
#include "remote/qr_svg.hpp"

#include <cerrno>
#include <cstring>
#include <memory>

#include <qrencode.h>

namespace cr::desktop {

namespace {
constexpr int kQuietZone = 4;
constexpr int kMinimumSide = 200;
}  // namespace

Expected<std::string, std::string> qr_svg(std::string_view text) {
  const std::string data(text);
  // errno is cleared so that a failed encode reports its own cause; when the encoder sets none,
  // EINVAL is reported.
  errno = 0;
  // Version 0 asks for the smallest version; QR_MODE_8 with case sensitivity lets the
  // encoder split the data into numeric, alphanumeric and byte segments.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(data.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) {
    int err = errno != 0 ? errno : EINVAL;
    return unexpected(std::string(std::strerror(err)));
  }
  const int n = code->width;
  const int modules = n + 2 * kQuietZone;
  // The smallest whole module size that brings the side to at least 200: n = 25 gives 33 modules,
  // s = ceil(200 / 33) = 7, side 231.
  const int s = std::max(1, (kMinimumSide + modules - 1) / modules);
  const std::string side = std::to_string(modules * s);
  const std::string step = std::to_string(s);

  std::string svg;
  svg.reserve(200 + static_cast<std::size_t>(n) * n * 12);
  svg += "<?xml version=\"1.0\" standalone=\"yes\"?>";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + side +
         "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side +
         "\" shape-rendering=\"crispEdges\">";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + side + "\" height=\"" + side +
         "\" fill=\"#ffffff\"/>";
  svg += "<path fill=\"#0b0e14\" d=\"";
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // In each libqrencode byte only bit 0 marks a dark module; the other bits carry encoder
      // flags.
      if ((code->data[y * n + x] & 1) == 0) continue;
      svg += "M" + std::to_string((x + kQuietZone) * s) + " " +
             std::to_string((y + kQuietZone) * s) + "h" + step + "v" + step + "h-" + step + "z";
    }
  }
  svg += "\"/></svg>";
  return svg;
}

}  // namespace cr::desktop
