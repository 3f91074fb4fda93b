#pragma once
// The theme record of a theme save, read from a command argument.
#include <array>
#include <string_view>

#include "cr/db/repos/themes.hpp"
#include "dispatch/args.hpp"

namespace cr::desktop {

// The keys in record order (an array of values is read in this order).
inline constexpr std::array<std::string_view, 18> kThemeInputFields = {
    "id",      "name",    "fontFamily", "fontSizePercent", "fontWeight",     "textColor",
    "textShadow", "bgColor", "bgMediaId",  "bgMediaType",     "bgFill",         "hAlign",
    "vAlign",  "paddingPercent", "refPosition", "refFontSizePercent", "transitionType", "transitionMs"};

// Only `name` is required. Null counts as absent, except for the shadow and
// the two background fields, where it clears the stored value. An empty `id`
// counts as absent.
ArgResult<db::ThemeInput> read_theme_input(const Json& record);

}  // namespace cr::desktop
