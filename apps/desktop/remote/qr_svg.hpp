#pragma once
// A QR code (level M, smallest version, automatic segments) drawn as one-line SVG.
#include <string>
#include <string_view>

#include "cr/common/expected.hpp"

namespace cr::desktop {

// The SVG markup: a white square of (n + 8) * s pixels, s = ceil(200 / (n + 8)),
// then one path with a square per dark module. The error is the encoder's message.
Expected<std::string, std::string> qr_svg(std::string_view text);

}  // namespace cr::desktop
