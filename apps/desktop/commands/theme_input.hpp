#pragma once
// The theme record of a theme save, read from a command argument.

#include "cr/db/repos/themes.hpp"
#include "dispatch/args.hpp"

namespace cr::desktop {

// The record "themes:save" reads. Only `name` is required. Null counts as
// absent, except for the shadow and the two background fields, where it clears
// the stored value. An empty `id` counts as absent.
extern const Record<db::ThemeInput> kThemeInput;

}  // namespace cr::desktop
