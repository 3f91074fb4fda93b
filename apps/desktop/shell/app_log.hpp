#pragma once
#include <filesystem>
#include <string_view>

namespace cr::desktop {

// One entry of "cantoradiant.log" in the application-data folder, creating the
// folder when missing; every failure is ignored.
void append_app_log(const std::filesystem::path& data_dir, std::string_view message);

}  // namespace cr::desktop
