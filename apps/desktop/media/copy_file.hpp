#pragma once
// Copies a picked file into the media folder.
#include <cstdint>
#include <filesystem>
#include <string>

#include "cr/common/expected.hpp"

namespace cr::desktop {

// Copies a regular file to a destination that must not exist yet (never
// overwritten). Anything else (a FIFO, a device, a folder) is refused without
// being read. A copy that fails part way is removed. Gives the bytes copied.
Expected<std::uint64_t, std::string> copy_to_new_file(const std::filesystem::path& source,
                                                      const std::filesystem::path& destination);

}  // namespace cr::desktop
