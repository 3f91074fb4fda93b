#pragma once
// The program's fixed identity.
#include <array>
#include <string_view>

namespace cr::desktop {

inline constexpr std::string_view kProductName = "Cantoradiant";
inline constexpr std::string_view kAppIdentifier = "dev.ovra.cantoradiant";
inline constexpr std::string_view kVersion = "0.1.6";
inline constexpr std::string_view kPackageName = "cantoradiant-desktop";
inline constexpr std::string_view kDescription =
    "Church presentation software \xE2\x80\x94 songs, scripture, sermons and media on the big screen";
// The platform "app:info" reports.
inline constexpr std::string_view kPlatform = "linux";

// The windows the program builds.
inline constexpr std::array<std::string_view, 3> kWindowLabels = {"main", "output", "stage"};

// The scheme the embedded pages are served from, and its origin.
inline constexpr std::string_view kPageScheme = "cantoradiant";
inline constexpr std::string_view kPageOrigin = "cantoradiant://app";

}  // namespace cr::desktop
