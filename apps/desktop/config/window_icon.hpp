#pragma once
// The icon of every window: a square picture, straight (not premultiplied)
// RGBA with 8 bits a channel, row by row from the top.
#include <array>
#include <cstddef>
#include <cstdint>

namespace cr::desktop {

inline constexpr int kWindowIconSize = 32;
inline constexpr std::size_t kWindowIconBytes = std::size_t{kWindowIconSize} * kWindowIconSize * 4;

extern const std::array<std::uint8_t, kWindowIconBytes> kWindowIconRgba;

}  // namespace cr::desktop
