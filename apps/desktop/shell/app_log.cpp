/*
 * Appends to the application log after making its folder; a folder error is ignored, not raised.
 */
#include "shell/app_log.hpp"

#include "cr/common/log_line.hpp"

namespace cr::desktop {

void append_app_log(const std::filesystem::path& data_dir, std::string_view message) {
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  append_log_line(data_dir / "cantoradiant.log", message);
}

}  // namespace cr::desktop
