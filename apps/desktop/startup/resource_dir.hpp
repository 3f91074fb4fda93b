#pragma once
#include <filesystem>

namespace cr::desktop {

// "resources" beside the executable; a broken invariant when the executable's
// own path cannot be read.
std::filesystem::path expect_resource_dir();

}  // namespace cr::desktop
